// The user manual as a person reads it: main menu item 8, paging and back to the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program.h"

namespace {

using e2e::TmuxSession;



std::string RightTrimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The manual's lines as its source holds them (UTF-8, as the terminal shows them).
std::vector<std::string> ManualLines() {
  std::ifstream in(std::string(MEMO_SOURCE_DIR) + "/data/manual.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(RightTrimmed(line.substr(line.find('|') + 1)));
  return lines;
}

// Rows 1 to 23 show the manual from line top on.
testing::AssertionResult ShowsPage(const TmuxSession& s, const std::vector<std::string>& manual, std::size_t top) {
  for (int row = 1; row <= 23; ++row) {
    const std::size_t i = top + static_cast<std::size_t>(row) - 2;
    const std::string expected = i < manual.size() ? manual[i] : "";
    if (testing::AssertionResult shown = s.WaitForLine(row, expected); !shown) return shown;
  }
  return testing::AssertionSuccess();
}

}  // namespace

TEST(ManualE2E, ItemEightShowsTheManualThatPagesAndReturnsToTheMenu) {
  const std::vector<std::string> manual = ManualLines();
  ASSERT_GT(manual.size(), 50u);
  TmuxSession s({MEMO_PROGRAM});
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"8"});
  ASSERT_TRUE(s.WaitForText("[ESC] Exit   [▼][▲][BILD▼][BILD▲][POS1][ENDE] Blättern"));
  EXPECT_TRUE(s.WaitForLine(0, std::string(29, ' ') + "Memorandeur [1.20se]:"));
  EXPECT_TRUE(ShowsPage(s, manual, 1));
  s.SendKeys({"NPage"});
  EXPECT_TRUE(ShowsPage(s, manual, 23));
  s.SendKeys({"Down", "Down"});
  EXPECT_TRUE(ShowsPage(s, manual, 25));
  s.SendKeys({"Up"});
  EXPECT_TRUE(ShowsPage(s, manual, 24));
  s.SendKeys({"PPage"});
  EXPECT_TRUE(ShowsPage(s, manual, 2));
  s.SendKeys({"End"});
  EXPECT_TRUE(ShowsPage(s, manual, manual.size()));
  s.SendKeys({"Up"});
  EXPECT_TRUE(ShowsPage(s, manual, manual.size() - 1));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("<8> Bedienungsanleitung"));
  EXPECT_TRUE(s.WaitForText(e2e::kMenuTitle));
  s.SendKeys({"0"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}
