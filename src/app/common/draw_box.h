// The framed box with a title in its top edge, and writing that stays on the screen.
#pragma once

#include <string>
#include <string_view>

#include "screen/clipped.h"

namespace app {

// A mask from a file may place boxes anywhere: what reaches past an edge is dropped.
using screen::WriteClipped;

// A box of h inner rows and w inner columns at column x, row y, the title in its top edge
// in colour slot c. Zero arguments choose: c 8, h 1, w title length + 4, x and y centred.
void DrawBox(int x, int y, int w, int h, int c, std::string_view title);

}  // namespace app
