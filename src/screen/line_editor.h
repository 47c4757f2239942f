// KONSOL line editor: one fixed-width field edited in place, insert mode only.
#pragma once

#include <cstdint>
#include <string>

namespace screen {

// Edits text (its length is the field width) at (row, column) - column first - and returns
// in exitCode the key that ended editing: its character code, or the scan code of an
// extended key (13 CR, 27 ESC, 9 TAB, 15 Shift-Tab, 72 Up, 80 Down, 73 PgUp, 81 PgDn,
// 59..68, 84..113 the function keys). A field reaching past the right edge of the screen
// is edited in its full width; only the part on the screen is drawn.
void EditLine(int column, int row, std::string& text, std::int16_t& exitCode);

}  // namespace screen
