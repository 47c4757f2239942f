// Writing a text that may reach past the screen's edges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

// WriteAt for the part of text that lies on its row of the screen: what reaches past the left
// or right edge is dropped instead of running into the neighbouring row, and a row off the
// screen writes nothing.
void WriteClipped(int row, int column, std::string_view text);

// EditLine for a field that may reach past the screen's edges. Past the right edge the
// whole text is edited and only the part on the screen is drawn, so the editor neither wraps
// into the next row nor scrolls the screen. A field that begins off the screen (left of it,
// right of it, on a row off it) is not edited: the edit ends at once as if ENTER had been pressed.
void EditClipped(int column, int row, std::string& text, std::int16_t& exitCode);

}  // namespace screen
