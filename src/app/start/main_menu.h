// The main menu, from which every function of the trainer is reached.
#pragma once

#include <string>

namespace app {

// Returns when the user ends the program.
void RunMainMenu();
// The second line of the main menu, by the state of the learning set.
std::string StatusLine();
// The end of the program from the menu: offers to save a modified set. True when the
// program ends, false when the menu comes back.
bool ConfirmProgramEnd();

}  // namespace app
