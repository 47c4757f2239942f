/*
 * Fills the shared Machine record at the start of a run and hands the terminal back at its end.
 * BootRealMachine selects the charset, stores parameters and program path, then installs the
 * terminal; EndRealMachine restores that terminal if one is set.
 */
#include "platform/boot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/real_terminal.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_stream.h"

namespace platform {

namespace {

std::string OwnProgramFile() {
  std::error_code error;
  // The error_code overload reports failure without throwing, so an unreadable link gives an empty
  // path and the start goes on.
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::unique_ptr<Terminal> OpenTerminal() {
  if (std::unique_ptr<RealTerminal> real = RealTerminal::Open()) return real;
  // A person at a terminal whose TERM does not describe it is told how to mend that.
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
    return std::make_unique<StreamTerminal>(UnusableTermNote(std::getenv("TERM")));
  return std::make_unique<StreamTerminal>();
}

}  // namespace

void BootRealMachine(int argc, char** argv) {
  UseLocaleCharset();
  Machine& machine = TheMachine();
  machine.parameters.clear();
  for (int i = 1; i < argc; ++i) machine.parameters.push_back(FromUtf8(argv[i]));
  machine.programFile = OwnProgramFile();
  InstallTerminal(OpenTerminal());
}

int EndRealMachine(int code) {
  if (TheMachine().terminal) Term().Restore();
  return code;
}

}  // namespace platform
