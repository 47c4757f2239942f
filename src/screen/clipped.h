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

// EditLine for the part of text that lies on its row of the screen, so that the editor
// neither wraps into the next row nor scrolls the screen; the rest of text stays as it was.
// With nothing of it on the screen the edit ends at once as if ENTER had been pressed.
void EditClipped(int column, int row, std::string& text, std::int16_t& exitCode);

}  // namespace screen
