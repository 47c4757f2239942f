// The menu "Eingabemaske definieren:" (main menu item 7).
#pragma once

namespace app {

// Returns to the main menu on "0" or ESC.
void MaskMenu();
// Starts over with the default mask, after asking when the set holds questions, and opens
// the mask editor on it.
void NewMask();

}  // namespace app
