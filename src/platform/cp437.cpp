/*
 * Converts between code page 437 bytes and UTF-8 through the glyph table.
 */
#include "platform/cp437.h"

namespace platform {

namespace {
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes suffice because every glyph lies below 0x10000: U+2551 becomes E2 95 91.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string GlyphUtf8(unsigned char code) {
  std::string out;
  AppendUtf8(out, kCp437Glyphs[code]);
  return out;
}

std::string ToUtf8(std::string_view cp437) {
  std::string out;
  for (const char ch : cp437) AppendUtf8(out, kCp437Glyphs[static_cast<unsigned char>(ch)]);
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // A malformed sequence decodes to -1, which has no byte and is dropped; pos still advances, so
    // the loop ends.
    const int code = Cp437FromUnicode(DecodeUtf8(utf8, pos));
    if (code >= 0) out += static_cast<char>(code);
  }
  return out;
}

}  // namespace platform
