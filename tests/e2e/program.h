// Starting memorandeur itself: the start-up picture, shown on a terminal with 256 colours,
// waits for a key before the main menu comes.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"

namespace e2e {

inline constexpr const char* kMenuTitle = "Ravu Memorandeur [1.20se]:";
// The status line of a program that has just started.
inline constexpr const char* kFreshStatus = "[kein Lernstoff geladen]";

// The column of text in a screen line, counted in characters (the line is UTF-8); -1 when
// the line does not hold it.
inline int CharacterColumn(const std::string& line, const std::string& text) {
  const std::size_t at = line.find(text);
  if (at == std::string::npos) return -1;
  return static_cast<int>(std::count_if(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The picture fills the terminal with half blocks.
inline bool ShowsPicture(const TmuxSession& s) {
  std::string halfBlocks;
  for (int i = 0; i < 80; ++i) halfBlocks += "▀";
  for (const std::string& line : s.Lines())
    if (line == halfBlocks) return true;
  return false;
}

// Passes the start-up picture with a key when it comes, and waits for the main menu of the
// freshly started program.
inline testing::AssertionResult ReachMainMenu(TmuxSession& s) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  while (std::chrono::steady_clock::now() < deadline) {
    if (s.Screen().find(kFreshStatus) != std::string::npos) return testing::AssertionSuccess();
    if (ShowsPicture(s)) {
      s.SendKeys({"Space"});
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return s.WaitForText(kFreshStatus);
}

}  // namespace e2e
