// Starting memorandeur itself: the start-up picture, shown on a terminal with 256 colours,
// waits for a key before the main menu comes. And the ways through the program that many
// tests share: loading a set, saving it over its file.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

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

// The picture fills the terminal with half blocks, upper and lower, and blanks where both
// halves of a cell have one colour: at least a quarter of its cells, and nothing else.
inline bool ShowsPicture(const TmuxSession& s) {
  const std::string upper = "▀", lower = "▄";
  std::size_t halfBlocks = 0;
  for (const std::string& line : s.Lines())
    for (std::size_t at = 0; at < line.size();) {
      if (line.compare(at, upper.size(), upper) == 0 || line.compare(at, lower.size(), lower) == 0) {
        ++halfBlocks;
        at += upper.size();
      } else if (line[at] == ' ') {
        ++at;
      } else {
        return false;
      }
    }
  return halfBlocks >= 80 * 25 / 4;
}

// The note at the start in a folder that holds rescue files.
inline constexpr const char* kRescueNoticeTitle = "Gerettete Fragen:";

// Passes the start-up picture and the note of rescue files with a key each when they come,
// and waits for the main menu of the freshly started program.
inline testing::AssertionResult ReachMainMenu(TmuxSession& s) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  bool picturePassed = false;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string screen = s.Screen();
    if (screen.find(kFreshStatus) != std::string::npos) return testing::AssertionSuccess();
    if (screen.find(kRescueNoticeTitle) != std::string::npos) {
      s.SendKeys({"Space"});
      break;
    }
    if (!picturePassed && ShowsPicture(s)) {
      s.SendKeys({"Space"});
      picturePassed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return s.WaitForText(kFreshStatus);
}

// Keys to send, then the text they bring up.
struct Step {
  std::vector<std::string> keys;
  std::string text;
};

// Takes the steps in turn; stops at the first text that does not come.
inline testing::AssertionResult Walk(TmuxSession& s, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    s.SendKeys(step.keys);
    if (testing::AssertionResult shown = s.WaitForText(step.text); !shown) return shown;
  }
  return testing::AssertionSuccess();
}

// The status line of a set loaded from or saved to name (e.g. "KURS.LRN").
inline std::string SetStatus(const std::string& name, int questions) {
  return "[Datei " + name + ", " + std::to_string(questions) + " Fragen]";
}

// From the freshly started program: loads the set file name, the first that menu item 3
// lists, and waits for the status line with its number of questions.
inline testing::AssertionResult LoadSet(TmuxSession& s, const std::string& name, int questions) {
  if (testing::AssertionResult reached = ReachMainMenu(s); !reached) return reached;
  return Walk(s, {{{"3"}, name}, {{"Enter"}, SetStatus(name, questions)}});
}

// Saves the loaded set under the name offered, its own (stem as in "KURS"), over its file.
inline testing::AssertionResult SaveOverOwnFile(TmuxSession& s, const std::string& stem, int questions) {
  return Walk(s, {{{"4"}, "Dateiname: >" + stem + std::string(8 - stem.size(), ' ') + ".LRN<"},
                  {{"Enter"}, "Überschreiben (J/N)?"},
                  {{"j"}, SetStatus(stem + ".LRN", questions)}});
}

}  // namespace e2e
