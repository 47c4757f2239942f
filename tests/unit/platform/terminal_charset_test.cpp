#include "platform/terminal_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using namespace platform;

// In a legacy set a glyph is its own bytes where the set has it, else a stand-in that keeps
// the columns: + - | for frames, # for shades and blocks.
TEST(TerminalCharset, GlyphsTheSetLacksGetStandIns) {
  struct Case {
    std::uint8_t code;
    std::string latin1;
  };
  const Case cases[] = {
      {'A', "A"},  {0x84, "\xE4"}, {0xE1, "\xDF"}, {0xF8, "\xB0"}, {0xC4, "-"}, {0xCD, "-"}, {0xB3, "|"},
      {0xBA, "|"}, {0xC9, "+"},    {0xC5, "+"},    {0xB1, "#"},    {0xDB, "#"}, {0xDF, "#"}, {0xB0, " "},
      {0x01, "?"}, {0xE3, "p"},    {0x1A, ">"},    {0x00, " "},    {0x7F, "?"},
  };
  const std::array<std::string, 256> glyphs = TextGlyphs("ISO-8859-1");
  for (const Case& c : cases) EXPECT_EQ(glyphs[c.code], c.latin1) << int{c.code};
  EXPECT_EQ(TextGlyphs("UTF-8")[0xC9], "╔");
  EXPECT_EQ(EncodedGlyphs("ISO-8859-1")[0xC9], "") << "no stand-in where the terminal may draw lines";
}

// The C and POSIX locales mean UTF-8: an SSH login from a system with an unknown locale
// name gets them, on a terminal that is UTF-8.
TEST(TerminalCharset, TheCLocaleMeansUtf8) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(LocaleCharset(), "UTF-8");
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TerminalCharset, HalfBlocksOnlyWhereTheSetHasThem) {
  EXPECT_TRUE(HasGlyph(kUpperHalfBlock, "UTF-8"));
  EXPECT_FALSE(HasGlyph(kUpperHalfBlock, "ISO-8859-1"));
  EXPECT_TRUE(HasGlyph(kUpperHalfBlock, "CP437"));
}

}  // namespace
