// Writing a text that may reach past the screen's edges.
#pragma once

#include <string_view>

namespace screen {

// WriteAt for the part of text that lies on its row of the screen: what reaches past the left
// or right edge is dropped instead of running into the neighbouring row, and a row off the
// screen writes nothing.
void WriteClipped(int row, int column, std::string_view text);

}  // namespace screen
