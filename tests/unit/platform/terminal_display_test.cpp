#include "platform/terminal_display.h"

#include <gtest/gtest.h>

#include "platform/terminal_charset.h"

namespace {

using platform::PictureCell;
using platform::TermCell;

// Each form shows the same two halves; the one chosen keeps most colours of the cell before.
TEST(PictureCells, TakeTheFormThatLooksAlikeAndKeepsTheColoursBefore) {
  const TermCell upperRed{196, 21, platform::kUpperHalfBlock, 0};
  const struct {
    std::int32_t upper, lower;
    TermCell before, want;
  } cases[] = {
      {46, 46, upperRed, TermCell{46, 46, ' ', 0}},                                 // one colour: a blank
      {196, 21, TermCell{}, TermCell{196, 21, platform::kUpperHalfBlock, 0}},       // nothing before
      {46, 196, upperRed, TermCell{196, 46, platform::kLowerHalfBlock, 0}},         // keeps the foreground
      {21, 46, upperRed, TermCell{46, 21, platform::kLowerHalfBlock, 0}},           // keeps the background
      {196, 46, upperRed, TermCell{196, 46, platform::kUpperHalfBlock, 0}},         // keeps it as it is
      {21, 196, TermCell{0, 196, ' ', 0}, TermCell{21, 196, platform::kUpperHalfBlock, 0}},  // a blank's background
      {196, 21, TermCell{0, 196, ' ', 0}, TermCell{21, 196, platform::kLowerHalfBlock, 0}},  // its foreground shows not
  };
  for (const auto& c : cases) {
    const TermCell got = PictureCell(c.upper, c.lower, c.before);
    EXPECT_EQ(got, c.want) << c.upper << " over " << c.lower;
  }
}

}  // namespace
