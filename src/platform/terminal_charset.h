// The character set of the locale, in which the terminal sends keys and shows glyphs: UTF-8
// mostly, a legacy set such as ISO-8859-1 in some. A glyph the set lacks is drawn with the
// terminal's line-drawing characters where it has them, or else with an ASCII stand-in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// ▀, of which the start-up picture is drawn.
inline constexpr std::uint8_t kUpperHalfBlock = 0xDF, kLowerHalfBlock = 0xDC;

// Takes the character type (only, so that number formatting stays as the program expects)
// from the environment, with UTF-8 for the C and POSIX locales; plain text is written in it.
void UseLocaleCharset();
// The locale's character set as LC_CTYPE names it; UTF-8 for the C and POSIX locales, which
// an SSH login from a system with an unknown locale name gets on terminals that are UTF-8.
std::string LocaleCharset();
bool IsUtf8(std::string_view charset);

// The bytes of every code page 437 code's glyph in charset, empty where the set lacks it (or
// would need a byte a terminal takes as a control).
std::array<std::string, 256> EncodedGlyphs(const std::string& charset);
// Whether charset has the glyph of code.
bool HasGlyph(std::uint8_t code, const std::string& charset);
// The VT100 line-drawing character (terminfo's acsc letters) that draws a glyph of lines or
// shades, or 0: double lines are drawn single.
char LineDrawingLetter(std::uint8_t code);
// A block (█ ▀ ▄ ▌ ▐ ■): where the set lacks it, a blank in the cell's colours reversed
// shows it on a screen.
bool SolidBlock(std::uint8_t code);
// The ASCII character that stands in for a glyph in plain text: + - | for lines, # for
// shades and blocks, a blank for the light shade, the letter without its accent where there
// is one, ? otherwise.
char StandIn(std::uint8_t code);

// The glyph of every code in charset for plain text, without line drawing.
std::array<std::string, 256> TextGlyphs(const std::string& charset);
// What plain text is written in from now on (UTF-8 until it is called), and the glyph of a
// code in it.
void UseTextCharset(const std::string& charset);
std::string TextGlyph(std::uint8_t code);
// A code page 437 text as plain text in that set.
std::string ToText(std::string_view cp437);

// Decodes the characters of a legacy set one by one, as keys arrive.
class CharsetDecoder {
 public:
  explicit CharsetDecoder(const std::string& charset);
  ~CharsetDecoder();
  CharsetDecoder(const CharsetDecoder&) = delete;
  CharsetDecoder& operator=(const CharsetDecoder&) = delete;

  // The set is known to the system.
  bool Usable() const;
  enum class Result { Char, Incomplete, Invalid };
  // The first character of bytes: its Unicode value and its length, or that more bytes must
  // come, or that the first byte starts none.
  Result First(std::string_view bytes, char32_t& c, std::size_t& length);

 private:
  void* handle_;  // iconv_t
};

}  // namespace platform
