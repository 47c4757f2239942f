// Full-screen output: video memory as the terminal shows it. Only what changed since the
// last picture goes out; a larger terminal keeps its own background outside the 80 x 25 text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/machine.h"
#include "platform/terminal_style.h"
#include "platform/terminal_writer.h"

namespace platform {

// A row of the picture (each cell's upper and lower colour) in the cheapest of the forms that
// look alike: a blank in the colour of both halves where they are the same, else an upper half
// block or a lower one with the colours swapped, whichever lets the fewest colours change from
// cell to cell along the row.
std::vector<TermCell> PictureRow(std::span<const HalfBlock> halves);

class TerminalDisplay {
 public:
  // Takes over standard output at the first Show (alternate screen) as the description says.
  // On a terminal that takes 24-bit colours the VGA picture is drawn in them.
  explicit TerminalDisplay(const TerminalInfo& info);
  ~TerminalDisplay();
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Draws the screen of the current video mode, or the request to enlarge a terminal that
  // is too small, and sends what changed.
  void Show();
  // Takes the new window size after a change; the next Show draws everything.
  void Resize();
  // Takes the terminal again after the program stood still; the next Show draws everything.
  void Resume();
  bool TooSmall() const;
  void Bell();
  // Gives the terminal back; safe to call more than once.
  void Stop();

 private:
  enum class Content { None, Text, Vga, Request };

  void ReadSize();
  Content Wanted() const;
  // A blank screen for content, of which it manages the cells that content covers.
  void Begin(Content content);
  void DrawText();
  void DrawVga();
  void DrawRequest();
  TermCell CellLookOf(std::uint8_t attr, bool mono) const;

  std::unique_ptr<TerminalWriter> writer_;
  bool colourWanted_ = true;
  bool directColour_ = false;
  int cols_ = 0, rows_ = 0;
  bool entered_ = false;
  Content shown_ = Content::None;
  // The look of every attribute byte, colour and monochrome, with glyph 0 where it shows none.
  std::array<TermCell, 256> colourLooks_{}, monoLooks_{};
  // The text page as it was last handed to the writer: a key that changed nothing costs one
  // comparison of it, far less than handing every cell to the writer's own comparison.
  std::array<std::uint8_t, kPageBytes> page_{};
  bool pageMono_ = false;
  bool pageKnown_ = false;
};

}  // namespace platform
