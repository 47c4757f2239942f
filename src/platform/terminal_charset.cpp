#include "platform/terminal_charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <optional>
#include <utility>

#include "platform/cp437.h"

namespace platform {

namespace {

// What glibc calls the C and POSIX locales' set.
constexpr std::string_view kAscii = "ANSI_X3.4-1968";

iconv_t Open(const std::string& to, const std::string& from) { return iconv_open(to.c_str(), from.c_str()); }
// iconv_open signals failure with -1 cast to the handle type, not with a null pointer.
bool Opened(iconv_t handle) { return handle != reinterpret_cast<iconv_t>(-1); }

// All of text converted, or nothing.
std::optional<std::string> Convert(iconv_t handle, std::string_view text) {
  // Puts the handle back into its initial shift state, so that a conversion that failed halfway
  // does not affect the next one on the same handle.
  iconv(handle, nullptr, nullptr, nullptr, nullptr);
  std::string in(text);
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char buffer[16];
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  // A result longer than the 16-byte buffer also fails here (E2BIG), so the caller never gets a
  // truncated glyph.
  if (iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
    return std::nullopt;
  // A stateful set shifts back at the end.
  if (iconv(handle, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(outPtr - buffer));
}

// A byte that a terminal would act upon: C0, DEL and C1.
bool ControlByte(unsigned char byte) { return byte < 0x20 || (byte >= 0x7F && byte < 0xA0); }

// The glyph of code in an open conversion from UTF-8, or empty.
std::string Glyph(iconv_t toCharset, std::uint8_t code) {
  if (code == 0) return " ";
  if (code >= 0x20 && code < 0x7F) return std::string(1, static_cast<char>(code));
  const std::optional<std::string> bytes = Convert(toCharset, GlyphUtf8(code));
  if (!bytes || bytes->empty()) return {};
  // One control byte rejects the whole glyph. In code page 850, for instance, Ç is 0x80, which
  // falls in the C1 range, so the glyph counts as lacking.
  if (std::any_of(bytes->begin(), bytes->end(),
                  [](char ch) { return ControlByte(static_cast<unsigned char>(ch)); }))
    return {};
  return *bytes;
}

struct StandInPair {
  char32_t glyph;
  char ascii;
};
constexpr StandInPair kStandIns[] = {
    {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'}, {U'ä', 'a'}, {U'à', 'a'}, {U'å', 'a'}, {U'ç', 'c'},
    {U'ê', 'e'}, {U'ë', 'e'}, {U'è', 'e'}, {U'ï', 'i'}, {U'î', 'i'}, {U'ì', 'i'}, {U'Ä', 'A'}, {U'Å', 'A'},
    {U'É', 'E'}, {U'æ', 'a'}, {U'Æ', 'A'}, {U'ô', 'o'}, {U'ö', 'o'}, {U'ò', 'o'}, {U'û', 'u'}, {U'ù', 'u'},
    {U'ÿ', 'y'}, {U'Ö', 'O'}, {U'Ü', 'U'}, {U'¢', 'c'}, {U'£', 'L'}, {U'¥', 'Y'}, {U'₧', 'P'}, {U'ƒ', 'f'},
    {U'á', 'a'}, {U'í', 'i'}, {U'ó', 'o'}, {U'ú', 'u'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'ª', 'a'}, {U'º', 'o'},
    {U'¡', '!'}, {U'«', '<'}, {U'»', '>'}, {U'α', 'a'}, {U'ß', 's'}, {U'Γ', 'G'}, {U'π', 'p'}, {U'Σ', 'S'},
    {U'σ', 's'}, {U'µ', 'u'}, {U'τ', 't'}, {U'Φ', 'F'}, {U'Θ', 'O'}, {U'Ω', 'O'}, {U'δ', 'd'}, {U'φ', 'f'},
    {U'ε', 'e'}, {U'∩', 'n'}, {U'≡', '='}, {U'±', '+'}, {U'≥', '>'}, {U'≤', '<'}, {U'⌠', '|'}, {U'⌡', '|'},
    {U'÷', '/'}, {U'≈', '~'}, {U'°', 'o'}, {U'∙', '.'}, {U'·', '.'}, {U'√', 'v'}, {U'ⁿ', 'n'}, {U'²', '2'},
    {U'←', '<'}, {U'→', '>'}, {U'↑', '^'}, {U'↓', 'v'}, {U'↕', '|'}, {U'↔', '-'}, {U'▲', '^'}, {U'▼', 'v'},
    {U'►', '>'}, {U'◄', '<'}, {U'•', '*'}, {U'○', 'o'}, {U'☼', '*'}, {U'♦', '*'}, {U'¬', '-'}, {U'⌐', '-'},
    {U'▬', '-'}, {U'∟', 'L'},
};

// The glyphs of lines and shades, and the VT100 line-drawing letters that draw them (only
// the VT100's own: terminals show the later additions, such as the block, as letters).
constexpr std::u32string_view kLineGlyphs = U"─═│║┌╔╒╓┐╗╕╖└╚╘╙┘╝╛╜├╠╞╟┤╣╡╢┬╦╤╥┴╩╧╨┼╬╪╫▒▓";
// Parallel to kLineGlyphs: the letter at an index draws the glyph at that index, so both must keep
// the same length and order. ╔ is at index 5, and so is an l.
constexpr std::string_view kLineLetters = "qqxxllllkkkkmmmmjjjjttttuuuuwwwwvvvvnnnnaa";
constexpr std::u32string_view kBlocks = U"█▀▄▌▐■";

// The glyphs of plain text where it is not UTF-8.
std::unique_ptr<std::array<std::string, 256>> textGlyphs;

}  // namespace

void UseLocaleCharset() {
  std::setlocale(LC_CTYPE, "");
  // Also reached when the environment names a locale the system lacks: setlocale then fails and
  // leaves the C locale in force.
  if (nl_langinfo(CODESET) == kAscii) std::setlocale(LC_CTYPE, "C.UTF-8");
  UseTextCharset(LocaleCharset());
}

std::string LocaleCharset() {
  const std::string charset = nl_langinfo(CODESET);
  return charset == kAscii ? std::string("UTF-8") : charset;
}

bool IsUtf8(std::string_view charset) {
  return charset == "UTF-8" || charset == "utf-8" || charset == "UTF8";
}

std::array<std::string, 256> EncodedGlyphs(const std::string& charset) {
  std::array<std::string, 256> glyphs;
  const bool utf8 = IsUtf8(charset);
  // For UTF-8 the handle takes the failure value on purpose: no conversion is needed, and the
  // check before iconv_close then skips it.
  const iconv_t toCharset = utf8 ? reinterpret_cast<iconv_t>(-1) : Open(charset, "UTF-8");
  if (!utf8 && !Opened(toCharset)) return glyphs;
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    glyphs[c] = utf8 ? GlyphUtf8(c) : Glyph(toCharset, c);
  }
  if (Opened(toCharset)) iconv_close(toCharset);
  return glyphs;
}

bool HasGlyph(std::uint8_t code, const std::string& charset) {
  if (IsUtf8(charset)) return true;
  const iconv_t toCharset = Open(charset, "UTF-8");
  if (!Opened(toCharset)) return false;
  const bool has = !Glyph(toCharset, code).empty();
  iconv_close(toCharset);
  return has;
}

char LineDrawingLetter(std::uint8_t code) {
  const std::size_t at = kLineGlyphs.find(kCp437Glyphs[code]);
  return at == std::u32string_view::npos ? '\0' : kLineLetters[at];
}

bool SolidBlock(std::uint8_t code) { return kBlocks.find(kCp437Glyphs[code]) != std::u32string_view::npos; }

// Goes from line drawing to the light shade, blocks, the table and finally ASCII itself. ╔ has the
// letter l and becomes +, ▓ has a and becomes #, é is found in the table as e, and ♥ matches
// nothing and becomes ?.
char StandIn(std::uint8_t code) {
  switch (LineDrawingLetter(code)) {
    case '\0': break;
    case 'q': return '-';
    case 'x': return '|';
    case 'a': return '#';
    default: return '+';
  }
  const char32_t glyph = kCp437Glyphs[code];
  if (glyph == U'░') return ' ';
  if (SolidBlock(code)) return '#';
  for (const StandInPair& pair : kStandIns)
    if (pair.glyph == glyph) return pair.ascii;
  return glyph < 0x7F ? static_cast<char>(glyph) : '?';
}

std::array<std::string, 256> TextGlyphs(const std::string& charset) {
  std::array<std::string, 256> glyphs = EncodedGlyphs(charset);
  // In ISO-8859-1, é keeps its byte 0xE9, while ═ came back empty and becomes -. No entry is empty
  // afterwards.
  for (int code = 0; code < 256; ++code)
    if (std::string& glyph = glyphs[static_cast<std::size_t>(code)]; glyph.empty())
      glyph = std::string(1, StandIn(static_cast<std::uint8_t>(code)));
  return glyphs;
}

void UseTextCharset(const std::string& charset) {
  textGlyphs =
      IsUtf8(charset) ? nullptr : std::make_unique<std::array<std::string, 256>>(TextGlyphs(charset));
}

std::string TextGlyph(std::uint8_t code) { return textGlyphs ? (*textGlyphs)[code] : GlyphUtf8(code); }

std::string ToText(std::string_view cp437) {
  if (!textGlyphs) return ToUtf8(cp437);
  std::string text;
  // Without the cast, codes from 0x80 up would be negative indexes where char is signed.
  for (const char ch : cp437) text += (*textGlyphs)[static_cast<unsigned char>(ch)];
  return text;
}

// Converts in the opposite direction to the glyph tables. The handle may hold the failure value,
// so Usable must be checked before First is called.
CharsetDecoder::CharsetDecoder(const std::string& charset) : handle_(Open("UTF-8", charset)) {}

CharsetDecoder::~CharsetDecoder() {
  if (Usable()) iconv_close(static_cast<iconv_t>(handle_));
}

bool CharsetDecoder::Usable() const { return Opened(static_cast<iconv_t>(handle_)); }

// Tries prefixes of one to four bytes until one converts. In EUC-JP, A4 A2 fails with EINVAL at
// one byte and yields a character at two, so length becomes 2. The outputs c and length are set
// only for Char.
CharsetDecoder::Result CharsetDecoder::First(std::string_view bytes, char32_t& c, std::size_t& length) {
  // The shortest start of bytes that is one whole character.
  constexpr std::size_t kLongest = 4;
  for (std::size_t n = 1; n <= std::min(bytes.size(), kLongest); ++n) {
    // Each attempt starts again from the first byte, so no state may remain from the shorter
    // prefix.
    iconv(static_cast<iconv_t>(handle_), nullptr, nullptr, nullptr, nullptr);
    std::string in(bytes.substr(0, n));
    char* inPtr = in.data();
    std::size_t inLeft = n;
    char out[8];
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(static_cast<iconv_t>(handle_), &inPtr, &inLeft, &outPtr, &outLeft);
    // EINVAL means the input ends inside a character, so a longer prefix may still succeed; other
    // errors are final.
    if (done == static_cast<std::size_t>(-1) && errno == EINVAL) continue;
    if (done == static_cast<std::size_t>(-1) || outPtr == out) return Result::Invalid;
    std::size_t pos = 0;
    c = DecodeUtf8(std::string_view(out, static_cast<std::size_t>(outPtr - out)), pos);
    length = n;
    return Result::Char;
  }
  // Empty input skips the loop and is Incomplete. Four bytes that still form no character are
  // Invalid, so a caller does not wait for more without end.
  return bytes.size() < kLongest ? Result::Incomplete : Result::Invalid;
}

}  // namespace platform
