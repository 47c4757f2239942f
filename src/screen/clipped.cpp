/*
 * Guards WriteAt and EditLine against positions off the screen: writing drops the parts outside,
 * while editing is refused when the field starts outside or is empty.
 */
#include "screen/clipped.h"

#include "platform/machine.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/line_editor.h"

namespace screen {

void WriteClipped(int row, int column, std::string_view text) {
  if (row < 0 || row >= platform::kScreenRows) return;
  if (column < 0) {
    // At column -3 the first three characters are dropped and the rest starts at column 0.
    const auto skipped = static_cast<std::size_t>(-static_cast<long>(column));
    if (skipped >= text.size()) return;
    text.remove_prefix(skipped);
    column = 0;
  }
  if (column >= platform::kScreenCols || text.empty()) return;
  WriteAt(row, column, text.substr(0, static_cast<std::size_t>(platform::kScreenCols - column)));
}

void EditClipped(int column, int row, std::string& text, std::int16_t& exitCode) {
  if (row < 0 || row >= platform::kScreenRows || column < 0 || column >= platform::kScreenCols || text.empty()) {
    // The caller still gets an exit code, and text stays unchanged.
    exitCode = key::kEnter;
    return;
  }
  EditLine(column, row, text, exitCode);
}

}  // namespace screen
