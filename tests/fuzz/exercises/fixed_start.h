// The machine and the modules started as the program starts them, on a headless terminal,
// on a fixed date so that a run depends on its input alone.
#pragma once

#include "platform/dos.h"
#include "platform/machine.h"
#include "support/harness.h"
#include "support/program_modules.h"

namespace fuzzing {

inline void StartLikeTheProgram(platform::TerminalKind kind) {
  harness::BootBare(kind);
  platform::FixClock({2024, 3, 5, 12, 30, 0, 0});
  platform::dos::ResetFileServices();
  harness::StartProgramModules();
}

}  // namespace fuzzing
