/*
 * Checks how the decoder turns the bytes a terminal sends into the bytes a DOS program reads: code
 * page 437 characters and extended keys. Bytes go in one at a time through Feed, and finished keys
 * queue up until Next takes them. An ESC may be a key of its own or the start of a sequence, so
 * Timeout tells the decoder that nothing more came and it must settle what is pending. Sequences
 * and a character set can be set up before the first byte is fed.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using platform::KeyDecoder;

// Marks a quiet moment between bytes: the short wait ran out.
constexpr std::string_view kPause = "<pause>";

using harness::Ext;

// Takes only what is finished; bytes of a pending sequence stay in the decoder.
std::string Drain(KeyDecoder& decoder) {
  std::string out;
  while (decoder.HasOutput()) out += static_cast<char>(decoder.Next());
  return out;
}

// Feeds the parts byte by byte (a part boundary is a split read), with a pause where asked
// and a final quiet moment at the end.
std::string Decode(KeyDecoder& decoder, const std::vector<std::string_view>& parts) {
  for (const std::string_view part : parts) {
    // The marker is compared by its text, so no case may use that text as input.
    if (part == kPause) {
      decoder.Timeout();
      continue;
    }
    for (const char ch : part) decoder.Feed(static_cast<unsigned char>(ch));
  }
  // Without this a trailing lone ESC would stay pending and be missing from the result.
  decoder.Timeout();
  return Drain(decoder);
}

// One row of the table: what the terminal sends and what the program should read.
struct Case {
  const char* name;
  // Each boundary between parts stands for a split read. Views can also hold a NUL, which a plain
  // C string would end at.
  std::vector<std::string_view> parts;
  std::string expected;
};

TEST(KeyDecoder, TerminalBytesBecomeConsoleBytes) {
  // In the xterm forms the number after the semicolon is one more than the sum of Shift 1, Alt 2
  // and Ctrl 4. So ESC [1;5P is Ctrl-F1, and ESC [1;6P is Ctrl with Shift, which gives Ctrl-F1
  // too. Some literals are split where the next character is a hex digit, which would otherwise
  // become part of the escape.
  const std::vector<Case> cases = {
      {"plain letter", {"a"}, "a"},
      {"Ctrl-C arrives as a byte", {"\x03"}, "\x03"},
      {"Up CSI", {"\x1b[A"}, Ext(key::kUp)},
      {"Up SS3", {"\x1bOA"}, Ext(key::kUp)},
      {"Down Left Right", {"\x1b[B\x1b[D\x1b[C"}, Ext(key::kDown) + Ext(key::kLeft) + Ext(key::kRight)},
      {"Home forms", {"\x1b[H\x1bOH\x1b[1~\x1b[7~"}, Ext(key::kHome) + Ext(key::kHome) + Ext(key::kHome) + Ext(key::kHome)},
      {"End forms", {"\x1b[F\x1bOF\x1b[4~\x1b[8~"}, Ext(key::kEnd) + Ext(key::kEnd) + Ext(key::kEnd) + Ext(key::kEnd)},
      {"PgUp PgDn Ins Del", {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~"}, Ext(key::kPgUp) + Ext(key::kPgDn) + Ext(key::kIns) + Ext(key::kDel)},
      {"F1 forms", {"\x1bOP\x1b[11~\x1b[[A"}, Ext(key::kF1) + Ext(key::kF1) + Ext(key::kF1)},
      {"F4 F5 F6 F10", {"\x1bOS\x1b[15~\x1b[17~\x1b[21~"}, Ext(key::F(4)) + Ext(key::F(5)) + Ext(key::F(6)) + Ext(key::kF10)},
      {"F11 F12", {"\x1b[23~\x1b[24~"}, Ext(key::kF11) + Ext(key::kF12)},
      {"Shift-F1 Shift-F10", {"\x1b[1;2P\x1b[21;2~"}, Ext(key::kShiftF1) + Ext(key::ShiftF(10))},
      {"Ctrl-F1 Ctrl-F10", {"\x1b[1;5P\x1b[21;5~"}, Ext(key::kCtrlF1) + Ext(key::CtrlF(10))},
      {"Alt-F1 Alt-F10", {"\x1b[1;3P\x1b[21;3~"}, Ext(key::kAltF1) + Ext(key::kAltF10)},
      {"rxvt Ctrl-F1 and Shift-Ins", {"\x1b[11^\x1b[2$"}, Ext(key::kCtrlF1) + Ext(key::kIns)},
      {"Ctrl wins over Shift", {"\x1b[1;6P"}, Ext(key::kCtrlF1)},
      {"Ctrl-Left Alt-Up Shift-Right", {"\x1b[1;5D\x1b[1;3A\x1b[1;2C"}, Ext(key::kCtrlLeft) + Ext(key::kAltUp) + Ext(key::kRight)},
      {"rxvt and Linux Shift-F3 Shift-F10 as F13 F20, rxvt Ctrl-Shift-F3",
       {"\x1b[25~\x1b[34~\x1b[25^"},
       Ext(key::ShiftF(3)) + Ext(key::ShiftF(10)) + Ext(key::CtrlF(3))},
      {"older xterm Shift-F1 Ctrl-F4 Alt-Up", {"\x1bO2P\x1bO5S\x1bO3A"}, Ext(key::kShiftF1) + Ext(key::CtrlF(4)) + Ext(key::kAltUp)},
      {"rxvt Alt with cursor or function key is the key", {"\x1b\x1b[A\x1b\x1bOP"}, Ext(key::kUp) + Ext(key::kF1)},
      {"Shift-Tab", {"\x1b[Z"}, Ext(key::kShiftTab)},
      {"Alt-p and Alt-P", {"\x1bp\x1bP"}, Ext(key::kAltP) + Ext(key::kAltP)},
      {"Alt letters of each row",
       {"\x1bq\x1b"
        "a\x1bm"},
       Ext(key::kAltQ) + Ext(key::kAltA) + Ext(key::kAltM)},
      {"Alt digits",
       {"\x1b"
        "1\x1b"
        "9\x1b"
        "0"},
       Ext(key::kAlt1) + Ext(key::kAlt9) + Ext(key::kAlt0)},
      {"Enter CR and LF", {"\r\n"}, "\r\r"},
      {"Tab", {"\t"}, "\t"},
      {"Backspace 127 and 8", {"\x7f\b"}, "\b\b"},
      {"lone ESC after the wait", {"\x1b", kPause, "x"}, "\x1bx"},
      {"ESC ESC", {"\x1b\x1b"}, "\x1b\x1b"},
      {"ESC O alone is Alt-O", {"\x1bO", kPause}, Ext(key::kAltO)},
      {"split sequence", {"\x1b", "[1;", "5P"}, Ext(key::kCtrlF1)},
      {"keypad in application mode", {"\x1bOp\x1bOy\x1bOM"}, "09\r"},
      {"umlaut", {"\xc3\xa4"}, "\x84"},
      {"sharp s, e acute, section", {"\xc3\x9f\xc3\xa9\xc2\xa7"}, "\xe1\x82\x15"},
      {"characters drawn in the control range are no keys: left arrow, down arrow, note, circle, smiley",
       {"\xe2\x86\x90\xe2\x86\x93\xe2\x99\xaa\xe2\x97\x8b\xe2\x98\xba"
        "a"},
       "a"},
      {"bracketed paste: the markers go, the text stays without its control-range characters",
       {"\x1b[200~go \xe2\x86\x90 went\xc2\xa7\x1b[201~"},
       "go  went\x15"},
      {"a paste's line breaks, tabs, ESC, Backspace are no keys; the ENTER after it is",
       {"\x1b[200~Haus\r\n\tB\x1bx\x7f\b\x1b[201~\r"},
       "HausBx\r"},
      {"paste end marker split across reads", {"\x1b[200~ab\x1b[2", "01~\x1b[A"}, "ab" + Ext(key::kUp)},
      {"a paste whose end marker never comes is over after the wait", {"\x1b[200~a\n", kPause, "\r"}, "a\r"},
      {"an end marker without a paste is dropped", {"\x1b[201~x"}, "x"},
      {"UTF-8 split across reads", {"\xc3", "\xa4"}, "\x84"},
      {"character without code page 437 form",
       {"\xe2\x82\xac"
        "a"},
       "a"},
      {"overlong forms dropped, also of a character that has a code",
       {"\xc1\x81\xe0\x83\xa4"
        "z"},
       "z"},
      {"four-byte character dropped", {"\xf0\x9f\x98\x80"}, ""},
      {"unfinished UTF-8 dropped after the wait", {"\xc3", kPause, "b"}, "b"},
      {"broken UTF-8",
       {"\xc3"
        "b\xa4"},
       "b"},
      {"unknown sequence dropped whole", {"\x1b[99~x\x1b[?1;2cy"}, "xy"},
      {"NUL is Ctrl-@, never a false extended key", {std::string_view("\0z", 2)}, Ext(key::kNul) + "z"},
  };
  for (const Case& c : cases) {
    // A new decoder for each row, so that an unfinished sequence or paste cannot reach the next
    // one.
    KeyDecoder decoder;
    EXPECT_EQ(Decode(decoder, c.parts), c.expected) << c.name;
  }
}

TEST(KeyDecoder, WaitsOnlyWhileASequenceOrAPasteIsUnfinished) {
  KeyDecoder decoder;
  decoder.Feed('x');
  // A plain letter is finished at once and needs no wait.
  EXPECT_FALSE(decoder.Waiting());
  decoder.Feed(0x1b);
  decoder.Feed('[');
  decoder.Feed('1');
  EXPECT_TRUE(decoder.Waiting());
  // The letter that came before the sequence can be read while the sequence is still open.
  EXPECT_EQ(Drain(decoder), "x");
  // Completes ESC [1~, one of the forms of Home, without any timeout.
  decoder.Feed('~');
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(Drain(decoder), Ext(key::kHome));
  // The marker is complete, but the paste is open until its end marker, so the decoder goes on
  // waiting.
  for (const char ch : std::string_view("\x1b[200~a")) decoder.Feed(static_cast<unsigned char>(ch));
  EXPECT_TRUE(decoder.Waiting());
  for (const char ch : std::string_view("\x1b[201~")) decoder.Feed(static_cast<unsigned char>(ch));
  EXPECT_FALSE(decoder.Waiting());
  // The markers themselves leave nothing in the output.
  EXPECT_EQ(Drain(decoder), "a");
  // The rest of "ä" is no sequence to give up on after a pause.
  decoder.Feed(0xC3);
  EXPECT_FALSE(decoder.Waiting());
  // The second byte joins the first to ä, which is 0x84 in code page 437. Only a call of Timeout
  // in between would have dropped the first.
  decoder.Feed(0xA4);
  EXPECT_EQ(Drain(decoder), "\x84");
}

TEST(KeyDecoder, SequencesOfTheTerminalDescriptionComeFirst) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1bOw", Ext(key::kF1));  // would be keypad 7 otherwise
  decoder.AddSequence("\x1bX1", Ext(key::F(2)));  // no xterm shape at all
  decoder.AddSequence("\x7f", Ext(key::kDel));    // a single byte keeps its meaning
  // The second sequence arrives split and must still be recognised. The last byte gives Backspace
  // although it was added as Del, since added sequences do not override a single byte.
  EXPECT_EQ(Decode(decoder, {"\x1bOw", "\x1bX", "1", "\x7f"}), Ext(key::kF1) + Ext(key::F(2)) + "\b");
}

}  // namespace

namespace {

// Keys in the locale's character set: a legacy set's characters, typed or pasted, arrive as
// their code page 437 bytes; a character code page 437 lacks is dropped.
TEST(KeyDecoder, CharactersComeInTheLocalesSet) {
  // The bytes are in the named set, the expected text in code page 437.
  struct CharsetCase {
    const char* charset;
    std::string bytes, expected;
  };
  // The same byte can mean different things: 0xE4 is ä in ISO-8859-1 and becomes 0x84, while in
  // UTF-8 ä takes the two bytes 0xC3 0xA4. In EUC-JP 0xA6 0xC1 is one character and gives the one
  // byte 0xE0. Escape sequences such as the paste markers work in a legacy set as well.
  const CharsetCase cases[] = {
      {"ISO-8859-1", "B\xE4r \xDF\xFC", "B\x84r \xE1\x81"},
      {"ISO-8859-1", "\x1b[200~\xC4pfel\x1b[201~", "\x8Epfel"},
      {"ISO-8859-15", "\xA4\xE9", "\x82"},  // the euro sign has no code page 437 form
      {"EUC-JP", "\xA6\xC1x", "\xE0x"},     // a two-byte Greek alpha
      {"UTF-8", "B\xC3\xA4r", "B\x84r"},
  };
  for (const CharsetCase& c : cases) {
    KeyDecoder decoder;
    // Set before the first byte, as the bytes are decoded while they are fed.
    decoder.UseCharset(c.charset);
    EXPECT_EQ(Decode(decoder, {c.bytes}), c.expected) << c.charset << " " << c.bytes;
  }
}

}  // namespace
