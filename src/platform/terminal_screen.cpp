/*
 * Chooses which adapter's memory to show by testing both pages for nonzero bytes, and turns a
 * page's character bytes, attributes skipped, into trimmed lines of text.
 */
#include "platform/terminal_screen.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/terminal_charset.h"

namespace platform {

namespace {
// A page cleared to spaces counts as written, since a space is 0x20, not 0.
bool NeverWritten(const std::uint8_t* cells) {
  return std::all_of(cells, cells + kPageBytes, [](std::uint8_t byte) { return byte == 0; });
}
}  // namespace

TextPage ShownTextPage() {
  const TextPage mono{Video().mono.data(), true};
  const TextPage colour{Video().colour.data(), false};
  const bool monoMode = GetVideoMode() == kModeMonoText;
  const TextPage own = monoMode ? mono : colour;
  const TextPage other = monoMode ? colour : mono;
  // When both pages are all zero, the current mode's own page stays.
  return NeverWritten(own.cells) && !NeverWritten(other.cells) ? other : own;
}

std::string ScreenTranscript(const std::uint8_t* cells) {
  std::string text;
  // Line feeds held back until a later row has text, so those after the last text are dropped;
  // text in rows 3 and 6 alone gives two empty lines between.
  std::string blankRows;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string line;
    for (int col = 0; col < kScreenCols; ++col)
      line += static_cast<char>(cells[2 * (row * kScreenCols + col)]);
    // The length 2 keeps the NUL in the set; without it the view would be empty and nothing
    // trimmed.
    const auto end = line.find_last_not_of(std::string_view("\0 ", 2));
    if (end == std::string::npos) {
      blankRows += '\n';
      continue;
    }
    if (!text.empty()) text += blankRows;  // blank rows above the first text are left out
    text += ToText(line.substr(0, end + 1)) + '\n';
    blankRows.clear();
  }
  return text;
}

}  // namespace platform
