// KONSOL boxes: the framed box, the message box and the choice prompt.
#pragma once

#include <cstdint>
#include <string_view>

namespace screen {

// A box whose interior is columns left + 1 .. left + width and rows top + 1 .. top + height,
// the title in its top edge. A 0 means "choose": height 1, width title + 4, centred.
// Leaves the cursor at (0, 0) and colour slot 7 selected.
void FramedBox(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
               std::string_view title);

// Draws a message "Title\line 1\line 2\" in a framed box; top and left 0 centre it.
// Does not wait for a key; a message without a body line draws nothing.
void MessageBox(std::string_view text, std::int16_t top, std::int16_t left);

// Waits for one of allowedKeys: its 1-based position, or -1 for ESC; other keys beep.
std::int16_t ChoicePrompt(std::string_view allowedKeys);

}  // namespace screen
