/*
 * Feeds raw bytes of word lists to DecodeListBytes and compares the ListText it returns.
 * Well-formed UTF-8 and UTF-16 of both byte orders must give UTF-8 text without the mark, line
 * ends kept, and an empty problem. Malformed bytes must give a German message that names the line
 * and whether UTF-8 or UTF-16 was expected.
 */
#include "app/transfer/list_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace app;

namespace {

// Appends byte by byte so that the zeros of UTF-16 stay in the string; one built from a plain
// literal would end at the first zero.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

}  // namespace

TEST(ListText, MarksAndUtf16AreRead) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"UTF-8", "A\tB\nBär\tbear\n", "A\tB\nBär\tbear\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "A\tB\n", "A\tB\n"},
      // Excel's "Unicode Text": little endian, with the mark; ä and a pair for an emoji.
      {"UTF-16 LE", Bytes({0xFF, 0xFE, 'A', 0, '\t', 0, 0xE4, 0, '\r', 0, '\n', 0, 0x3D, 0xD8, 0x00, 0xDE}),
       "A\tä\r\n\xF0\x9F\x98\x80"},
      {"UTF-16 BE", Bytes({0xFE, 0xFF, 0, 'A', 0, '\t', 0x20, 0xAC}), "A\t€"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListText text = DecodeListBytes(c.bytes);
    EXPECT_EQ(text.problem, "");
    EXPECT_EQ(text.utf8, c.utf8);
  }
}

// Each refusal names the line of the first fault, whatever ends the lines before it.
TEST(ListText, MalformedTextIsRefusedWithItsLine) {
  const std::string utf8 = "bitte die Wortliste als UTF-8 speichern.";
  struct Case {
    const char* name;
    std::string bytes;
    std::string problem;
  };
  const Case cases[] = {
      {"Windows-1252", "A\tB\nder B\xE4r\tbear\n", "Zeile 2 ist kein UTF-8-Text; " + utf8},
      {"overlong dot", "A\tB\r\nx\ty\r\n\xC0\xAE\tz\n", "Zeile 3 ist kein UTF-8-Text; " + utf8},
      {"overlong of three bytes", "\xE0\x80\xAF", "Zeile 1 ist kein UTF-8-Text; " + utf8},
      {"surrogate", "A\rB\r\xED\xA0\x80", "Zeile 3 ist kein UTF-8-Text; " + utf8},
      {"beyond U+10FFFF", "A\n\xF4\x90\x80\x80", "Zeile 2 ist kein UTF-8-Text; " + utf8},
      {"cut sequence", "A\n\xC3", "Zeile 2 ist kein UTF-8-Text; " + utf8},
      {"NUL", std::string("A\0B", 3), "Zeile 1 ist kein UTF-8-Text; " + utf8},
      {"UTF-16 lone high surrogate", Bytes({0xFF, 0xFE, 'A', 0, '\n', 0, 0x3D, 0xD8, 'x', 0}),
       "Zeile 2 ist kein UTF-16-Text; die Datei ist beschädigt."},
      {"UTF-16 lone low surrogate", Bytes({0xFE, 0xFF, 0xDE, 0x00}),
       "Zeile 1 ist kein UTF-16-Text; die Datei ist beschädigt."},
      {"UTF-16 odd length", Bytes({0xFF, 0xFE, 'A', 0, '\n', 0, 'B'}),
       "Zeile 2 ist kein UTF-16-Text; die Datei ist beschädigt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What utf8 holds after a refusal is left open here.
    EXPECT_EQ(DecodeListBytes(c.bytes).problem, c.problem);
  }
}
