/*
 * Pins down how SequenceWaitMs reads its text: plain digits are milliseconds, 99999999 is cut to
 * 10000, and null, empty, malformed or far too long text gives 50.
 */
#include "platform/terminal_input.h"

#include <gtest/gtest.h>

namespace {

using platform::SequenceWaitMs;

TEST(TerminalInput, EscDelayIsTakenWhenItIsANumberOfMilliseconds) {
  struct Case {
    const char* escDelay;
    int ms;
  };
  const Case cases[] = {
      {nullptr, 50}, {"", 50},    {"0", 0},       {"25", 25},       {"250", 250},
      {"-5", 50},    {"10ms", 50}, {" 10", 50},   {"99999999", 10000}, {"99999999999999", 50},
  };
  for (const Case& c : cases) EXPECT_EQ(SequenceWaitMs(c.escDelay), c.ms) << (c.escDelay ? c.escDelay : "unset");
}

}  // namespace
