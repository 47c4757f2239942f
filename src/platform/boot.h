// Start and end of the program on the real machine (main and the terminal probe).
#pragma once

namespace platform {

// Prepares the machine for a run: the parameters (argv[1..] from UTF-8 to code page 437,
// characters without a code page 437 form dropped), the program file (/proc/self/exe), and
// the terminal: the real one when standard input and output are a usable terminal, else the
// plain stream variant (TerminalKind::None). The boot video mode follows from it.
// Typical use:
//   platform::BootRealMachine(argc, argv);
//   int code = 0;
//   try { ...run...; } catch (const platform::ProgramEnd& end) { code = end.code; } ...
//   code = platform::RunExitChain(...);
//   return platform::EndRealMachine(code);
void BootRealMachine(int argc, char** argv);

// Puts the terminal back the way it was found (also safe if it was never taken) and returns
// code, for main to return.
int EndRealMachine(int code);

}  // namespace platform
