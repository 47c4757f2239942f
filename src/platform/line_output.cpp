/*
 * Output() walks the bytes once and at each ESC asks RuntimeSequence() how long a known sequence
 * is, then copies or skips it whole. LineOutput() and PlainLineOutput() differ only in that
 * choice. WriteStdoutBytes() stands apart: it sends bytes on untranslated.
 */
#include "platform/line_output.h"

#include <array>

#include "platform/terminal_charset.h"

namespace platform {

namespace {

// Digits at text[pos]: how many (1..3), or 0.
std::size_t Digits(std::string_view text, std::size_t pos) {
  std::size_t n = 0;
  while (pos + n < text.size() && n < 4 && text[pos + n] >= '0' && text[pos + n] <= '9') ++n;
  // The scan runs to a fourth digit so that a longer number shows itself: 1234 gives n = 4 and is
  // refused, not cut to 123.
  return n >= 1 && n <= 3 ? n : 0;
}

// ESC [ row ; column f
std::size_t CursorPosition(std::string_view text) {
  std::size_t pos = 2;
  const std::size_t row = Digits(text, pos);
  if (row == 0) return 0;
  pos += row;
  if (pos >= text.size() || text[pos] != ';') return 0;
  const std::size_t column = Digits(text, ++pos);
  if (column == 0) return 0;
  pos += column;
  return pos < text.size() && text[pos] == 'f' ? pos + 1 : 0;
}

bool IsColour(char ch) { return ch >= '0' && ch <= '7'; }

// ESC [ 3 f ; 4 b m
std::size_t ColourPair(std::string_view text) {
  const std::string_view body = text.substr(2, 6);
  // For ESC[37;44m the body is 37;44m, six bytes, which with ESC and [ makes 8. A shorter tail
  // fails the size test before any index is used.
  if (body.size() == 6 && body[0] == '3' && IsColour(body[1]) && body[2] == ';' && body[3] == '4' &&
      IsColour(body[4]) && body[5] == 'm')
    return 8;
  return 0;
}

// Length of the runtime's own escape sequence at the start of text, or 0.
std::size_t RuntimeSequence(std::string_view text) {
  if (text.size() < 3 || text[1] != '[') return 0;
  constexpr std::array<std::string_view, 4> kFixed = {"\x1b[0m", "\x1b[8m", "\x1b[0;7m", "\x1b[2J"};
  for (const std::string_view fixed : kFixed)
    if (text.starts_with(fixed)) return fixed.size();
  if (const std::size_t n = CursorPosition(text)) return n;
  return ColourPair(text);
}

std::string Output(std::string_view bytes, bool sequences) {
  std::string out;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const char ch = bytes[pos];
    if (ch == '\r' || ch == '\n' || ch == '\a') {
      out += ch;
      ++pos;
      continue;
    }
    if (ch == '\x1b') {
      if (const std::size_t n = RuntimeSequence(bytes.substr(pos))) {
        if (sequences) out.append(bytes.substr(pos, n));
        pos += n;
        continue;
      }
    }
    // An ESC that starts no known sequence, or a cut-off one, also comes here as a character, and
    // the bytes after it are then read as ordinary text.
    out += TextGlyph(static_cast<unsigned char>(ch));
    ++pos;
  }
  return out;
}

}  // namespace

std::string LineOutput(std::string_view bytes) { return Output(bytes, true); }

std::string PlainLineOutput(std::string_view bytes) { return Output(bytes, false); }

}  // namespace platform

#include <unistd.h>

namespace platform {

void WriteStdoutBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return;
    // write() may take fewer bytes than offered; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace platform
