/*
 * Brings a word list's bytes to UTF-8, choosing the encoding by the byte-order mark alone; without
 * one the bytes are taken as UTF-8. UTF-8 is checked and copied, UTF-16 is converted character by
 * character. Callers must look at the problem first: after a failed UTF-8 check the text is still
 * filled in, after a UTF-16 failure it is empty.
 */
#include "app/transfer/list_text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <vector>

namespace app {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";

// Lines end in CR LF, LF or CR alone; the line of a position is one more than the ends before it.
template <typename Unit>
int LineAt(const Unit* text, std::size_t position) {
  int line = 1;
  for (std::size_t i = 0; i < position; ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= position || text[i + 1] != '\n'))) ++line;
  return line;
}

std::string NotText(int line, std::string_view encoding, std::string_view advice) {
  return "Zeile " + std::to_string(line) + " ist kein " + std::string(encoding) + "-Text; " +
         std::string(advice);
}

std::string CheckUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT gives a negative value for a malformed sequence, so this one test catches those and
    // the NUL character. It has already moved i on, hence the kept start.
    if (c <= 0)
      return NotText(LineAt(text.data(), static_cast<std::size_t>(start)), "UTF-8",
                     "bitte die Wortliste als UTF-8 speichern.");
  }
  return "";
}

ListText FromUtf16(std::string_view bytes, bool bigEndian) {
  std::vector<char16_t> units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Through unsigned bytes, since a negative char would spread its sign over the other half. In
    // big endian, 20 and AC make U+20AC.
    const auto first = static_cast<std::uint8_t>(bytes[i]);
    const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
  }
  const auto bad = [&](std::size_t at) {
    return ListText{"", NotText(LineAt(units.data(), at), "UTF-16", "die Datei ist beschädigt.")};
  };
  // An odd byte left over is half a unit; it is reported at the last line.
  if (bytes.size() % 2 != 0) return bad(units.size());
  ListText result;
  const auto length = static_cast<std::int32_t>(units.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c = 0;
    U16_NEXT(units.data(), i, length, c);
    // U16_NEXT joins a proper pair, so a surrogate that comes out here stood alone.
    if (U_IS_SURROGATE(c) || c == 0) return bad(static_cast<std::size_t>(start));
    char encoded[U8_MAX_LENGTH];
    std::int32_t size = 0;
    U8_APPEND_UNSAFE(encoded, size, c);
    result.utf8.append(encoded, static_cast<std::size_t>(size));
  }
  return result;
}

}  // namespace

ListText DecodeListBytes(std::string_view bytes) {
  if (bytes.starts_with(kLittleEndianMark)) return FromUtf16(bytes.substr(2), false);
  if (bytes.starts_with(kBigEndianMark)) return FromUtf16(bytes.substr(2), true);
  // The mark goes before both the check and the copy.
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  return {std::string(bytes), CheckUtf8(bytes)};
}

}  // namespace app
