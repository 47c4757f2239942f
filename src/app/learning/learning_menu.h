// The "Lernen:" menu of the main menu: memorising and the two asking modes.
#pragma once

namespace app {

// Returns at "0" or ESC.
void LearningMenu();

}  // namespace app
