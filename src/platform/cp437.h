// Code page 437: the one place where Unicode text and the program's bytes meet.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The glyph of every code page 437 byte, control codes included (0x01 is ☺).
inline constexpr std::array<char32_t, 256> kCp437Glyphs = {
    U' ',    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►',    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    U' ',    U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',    U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',    U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',    U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',    U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    U'Ç',    U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É',    U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á',    U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░',    U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└',    U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨',    U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α',    U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡',    U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// The code page 437 byte of a Unicode character, or -1 when it has none.
// ASCII maps to itself (also the control codes); other characters by their glyph.
constexpr int Cp437FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  for (int i = 1; i < 256; ++i) {
    if (i >= 0x20 && i < 0x7F) continue;
    if (kCp437Glyphs[static_cast<std::size_t>(i)] == c) return i;
  }
  return -1;
}

// Decodes one UTF-8 sequence from text at pos; advances pos. Returns -1 for a malformed
// sequence (pos then moves past the offending byte).
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead >= 0xF8) return static_cast<char32_t>(-1);
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return static_cast<char32_t>(-1);
    const auto next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return static_cast<char32_t>(-1);
    c = (c << 6) | (next & 0x3F);
    ++pos;
  }
  return c;
}

// UTF-8 of one code page 437 byte's glyph.
std::string GlyphUtf8(unsigned char code);
// UTF-8 of a code page 437 text, every byte shown as its glyph.
std::string ToUtf8(std::string_view cp437);
// Code page 437 of a UTF-8 text; characters without a code page 437 form are dropped.
std::string FromUtf8(std::string_view utf8);

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

template <std::size_t N>
struct Cp437Literal {
  std::array<char, N> bytes{};
  std::size_t size = 0;
  constexpr operator std::string_view() const { return {bytes.data(), size}; }
  operator std::string() const { return std::string(bytes.data(), size); }
  std::string str() const { return std::string(bytes.data(), size); }
};

template <std::size_t N>
consteval Cp437Literal<N> ConvertLiteral(const Utf8Literal<N>& lit) {
  Cp437Literal<N> out;
  const std::string_view text(lit.bytes, N - 1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = DecodeUtf8(text, pos);
    const int code = Cp437FromUnicode(c);
    if (code < 0) throw "character has no code page 437 form";
    out.bytes[out.size++] = static_cast<char>(code);
  }
  return out;
}

namespace literals {
// "Zurück"_cp is the code page 437 text of a UTF-8 source literal, converted at compile time.
template <Utf8Literal S>
consteval auto operator""_cp() {
  return ConvertLiteral(S);
}
}  // namespace literals

}  // namespace platform
