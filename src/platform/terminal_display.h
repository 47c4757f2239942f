// Full-screen output on ncurses: video memory as the terminal shows it.
#pragma once

#include <map>
#include <memory>

struct screen;  // ncurses' SCREEN

namespace platform {

class CursesDisplay {
 public:
  // Takes over standard output (alternate screen); nullptr when curses cannot start.
  static std::unique_ptr<CursesDisplay> Start();
  ~CursesDisplay();
  CursesDisplay(const CursesDisplay&) = delete;
  CursesDisplay& operator=(const CursesDisplay&) = delete;

  // Draws the screen of the current video mode, or the request to enlarge a terminal that
  // is too small, and sends what changed.
  void Show();
  // Takes the new window size after a change.
  void Resize();
  // Takes the terminal again after the program stood still; the next Show draws everything.
  void Resume();
  bool TooSmall() const;
  void Bell();
  // Gives the terminal back; safe to call more than once.
  void Stop();

 private:
  enum class Content { None, Text, Vga, Request };

  explicit CursesDisplay(::screen* screen);
  void Draw(Content content);
  void DrawText();
  void DrawVga();
  void DrawRequest();
  void PlaceCursor(bool visible);
  // The colour pair of two terminal colours, made on first use; 0 when none is left.
  short Pair(int fg, int bg);
  void ForgetPairs();

  ::screen* screen_;
  int colours_ = 0;
  int pairLimit_ = 0;
  std::map<int, short> pairs_;
  bool pairsRanOut_ = false;
  Content shown_ = Content::None;
  int cursorVisible_ = -1;
};

}  // namespace platform
