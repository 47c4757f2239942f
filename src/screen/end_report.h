// The end-of-program handler: a clean screen at a normal end, a German report after a
// runtime error.
#pragma once

#include "platform/machine.h"

namespace screen {

// Puts the handler in front of the exit chain, remembering the previous one.
void InstallEndHandler();
void EndOfProgram(platform::ExitState& state);

}  // namespace screen
