#include "platform/machine.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

// Before file work the screen goes to the terminal only when the terminal has not seen it:
// the work can block, and what was drawn for it must be seen meanwhile.
TEST(ShowScreenIfChanged, ShowsOnlyWhatTheTerminalMayNotHaveSeen) {
  platform::HeadlessTerminal& terminal = harness::Boot();
  const auto& shown = terminal.Shown();
  platform::ShowScreenIfChanged();
  platform::ShowScreenIfChanged();
  EXPECT_EQ(shown.size(), 1u);

  platform::Video().colour[0] = 'W';
  platform::Video().colour[2 * platform::kPageBytes - 2] = 'H';  // the hidden page is not shown
  platform::ShowScreenIfChanged();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.back()[0], 'W');
  platform::Video().colour[2 * platform::kPageBytes - 1] = 0x1F;
  platform::ShowScreenIfChanged();
  EXPECT_EQ(shown.size(), 2u);

  platform::SetCursorShape(0x2000);
  platform::ShowScreenIfChanged();
  EXPECT_EQ(shown.size(), 3u);

  harness::Keys("x");  // the terminal showed whatever it showed while waiting for the key
  platform::ReadConsoleByte();
  platform::ShowScreenIfChanged();
  EXPECT_EQ(shown.size(), 4u);
}

}  // namespace
