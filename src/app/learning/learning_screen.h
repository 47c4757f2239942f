// The question screen of the learning modes: title, messages, question number and the
// field boxes, each drawn at once while the screen is visible.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

inline constexpr int kScreenBoxes = 6;  // the question screen shows fields 1..6

class LearningScreen {
 public:
  bool Visible = false;
  std::int16_t Scheme = 0;  // 0 asking (green), 1 wrong answer (red), 2 solution shown (lilac)
  std::string Title;
  std::string Message1;
  std::string Message2;
  std::int16_t Number = 0;
  std::array<std::string, kScreenBoxes> BoxTexts;  // fields 1..6

  // Construction and destruction of the one instance: both only set state, nothing is
  // drawn or cleared.
  void Init();
  void Done();

  void SetTitle(std::string_view text);
  // Rows 4 and 5 only, no full redraw.
  void SetMessages(std::string_view text1, std::string_view text2);
  void SetNumber(int n);
  // Redraws only when the scheme changes.
  void SetScheme(int s);
  void SetBoxText(int i, std::string_view text);
  // Fields beyond the defined ones draw nothing.
  void DrawBoxText(int i) const;
  // The line editor in field i's box on the part of the text that lies on the screen;
  // key -1 and the text unchanged while hidden.
  void EditBoxText(int i, std::string& text, std::int16_t& key) const;
  void SetVisible(bool on);
  void Redraw();

 private:
  void WriteMessages() const;
  void WriteNumber() const;
};

LearningScreen& TheLearningScreen();

}  // namespace app
