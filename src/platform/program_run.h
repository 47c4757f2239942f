// One run of a program on the real machine, from the boot to the restored terminal.
#pragma once

#include <string>

#include "platform/machine.h"

namespace platform {

// Runs body and the end-of-program chain, turning every way either ends (a normal return,
// Halt, a runtime error, memory exhausted) into an exit state; an end inside a handler goes on
// with the handlers still chained. Returns the state the program ends with.
ExitState RunToEnd(void (*body)());

// The runtime's own one-line message for a runtime error that no handler reported
// ("Runtime error 203 at 0000:0000."), empty for every other end.
std::string RuntimeErrorMessage(const ExitState& state);

// Boots the real machine, runs body through RunToEnd, restores the terminal and then shows
// the runtime's own message, if any, on standard error. Returns the process exit code.
int RunAsProgram(int argc, char** argv, void (*body)());

}  // namespace platform
