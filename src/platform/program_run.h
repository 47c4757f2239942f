// One run of a program on the real machine, from the boot to the restored terminal.
#pragma once

namespace platform {

// Boots the real machine, runs body, turns every way it ends (a normal return, Halt, a
// runtime error, memory exhausted) into the end-of-program chain, and restores the terminal.
// Returns the process exit code.
int RunAsProgram(int argc, char** argv, void (*body)());

}  // namespace platform
