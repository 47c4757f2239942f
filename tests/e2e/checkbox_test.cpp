// The application's check-box window on a real terminal: x checks a box, the space bar clears
// it, the arrows, TAB and CR move between boxes, ESC leaves.
#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace {

using e2e::TmuxSession;

// The program writes the ten boxes and the key code that ended editing to this file.
constexpr const char* kResult = "boxes.txt";

std::string Box(int n, char mark) { return "<" + std::string(1, mark) + "> Frage " + std::to_string(n); }

void ExpectResult(TmuxSession& s, const std::string& expected) {
  ASSERT_TRUE(e2e::ExitsCleanly(s));
  EXPECT_EQ(s.ReadFile(kResult), expected + "\n");
}

}  // namespace

TEST(CheckBoxE2E, CheckClearMoveAndLeaveWithEscape) {
  TmuxSession s({MEMO_CHECKBOX, kResult});
  ASSERT_TRUE(s.WaitForText("Abfragefelder:"));
  ASSERT_TRUE(s.WaitForText(Box(6, ' ')));
  // Box 1 checked, TAB to 2, checked, Down to 3 and Up back to 2, cleared with the space
  // bar, CR to 3, Right to 4, Left back to 3, checked.
  s.SendKeys({"x", "Tab", "x", "Down", "Up", "Space", "Enter", "Right", "Left", "x"});
  ASSERT_TRUE(s.WaitForText(Box(1, 'X')));
  ASSERT_TRUE(s.WaitForText(Box(2, ' ')));
  // Down twice to 5, checked; Down on the last box and Up on the first stay there: box 6
  // checked, box 1 cleared.
  s.SendKeys({"Down", "Down", "x", "Down", "Down", "x", "Up", "Up", "Up", "Up", "Up", "Up", "Space"});
  ASSERT_TRUE(s.WaitForText(Box(6, 'X')));
  ASSERT_TRUE(s.WaitForText(Box(1, ' ')));
  s.SendKeys({"Escape"});
  ExpectResult(s, std::string("  X XX    ") + " 27");
}

TEST(CheckBoxE2E, ShiftTabAndCrOnTheLastBoxEndsEditing) {
  TmuxSession s({MEMO_CHECKBOX, kResult});
  ASSERT_TRUE(s.WaitForText(Box(6, ' ')));
  s.SendKeys({"Enter", "Enter", "x", "BTab", "x", "Enter", "Enter", "Enter", "Enter", "Enter"});
  ExpectResult(s, std::string(" XX       ") + " 13");
}
