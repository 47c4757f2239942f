#include "platform/line_output.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

using platform::LineOutput;

// Each byte sits at the index of its own value. ESC is followed by 0x1c, so no escape sequence
// forms even in one write. The counter is an int because an unsigned char would never reach 256.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Control characters a terminal acts upon: C0 but CR, LF and BEL; DEL; C1.
void ExpectNoControls(const std::string& out) {
  std::size_t pos = 0;
  while (pos < out.size()) {
    // Judges code points, not bytes: the left arrow is E2 86 90, whose last two bytes would look
    // like C1 controls.
    const char32_t c = platform::DecodeUtf8(out, pos);
    ASSERT_NE(c, static_cast<char32_t>(-1)) << "malformed UTF-8 at " << pos;
    const bool passes = c == U'\r' || c == U'\n' || c == U'\a';
    EXPECT_FALSE(!passes && (c < 0x20 || (c >= 0x7F && c < 0xA0)))
        << "control U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST(LineOutput, EveryByteShowsAsItsGlyph) {
  for (const bool oneWrite : {true, false}) {
    std::string out;
    if (oneWrite) {
      out = LineOutput(AllBytes());
    } else {
      for (const char ch : AllBytes()) out += LineOutput(std::string(1, ch));
    }
    ExpectNoControls(out);
    // Back to code page 437 it is the same text, but for NUL whose glyph is a blank and the
    // three bytes that pass.
    std::string expected = AllBytes();
    expected[0] = ' ';
    EXPECT_EQ(platform::FromUtf8(out), expected) << (oneWrite ? "one write" : "byte by byte");
  }
}

TEST(LineOutput, TheRuntimesOwnSequencesPassExactly) {
  for (const std::string_view sequence : {"\x1b[1;1f", "\x1b[25;80f", "\x1b[33;41m", "\x1b[30;47m", "\x1b[0m",
                                          "\x1b[8m", "\x1b[0;7m", "\x1b[2J"}) {
    const std::string text = "a" + std::string(sequence) + "b";
    // The message leaves out the ESC, so a failure does not send a working sequence to the
    // terminal.
    EXPECT_EQ(LineOutput(text), text) << sequence.substr(1);
  }
}

// A terminal that takes no escape sequences sees the text alone; other escapes are shown
// as they are by LineOutput.
TEST(LineOutput, PlainOutputLeavesTheRuntimesSequencesOut) {
  EXPECT_EQ(platform::PlainLineOutput("\x1b[0m\x1b[2J\x1b[37;42mText\x1b[1;1f\r\n\a"), "Text\r\n\a");
  EXPECT_EQ(platform::PlainLineOutput("\x1b[2K"), LineOutput("\x1b[2K"));
}

TEST(LineOutput, OtherEscapesAreShownNotObeyed) {
  for (const std::string_view text : {"\x1b", "\x1b[", "\x1b[?1049h", "\x1b]0;title\a", "\x1b[38;5;1m",
                                      "\x1b[1;1H", "\x1b[1234;1f", "\x1b[3;4m", "\x1b[2K",
                                      "\x1b"
                                      "c"}) {
    const std::string out = LineOutput(text);
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << text.substr(1);
    // The glyph of 0x1b is the left arrow, three bytes in UTF-8, and ESC opens each text.
    EXPECT_EQ(out.substr(0, 3), platform::GlyphUtf8(0x1b)) << text.substr(1);
  }
}

}  // namespace
