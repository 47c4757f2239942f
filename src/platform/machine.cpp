#include "platform/machine.h"

#include <ctime>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {
Machine& State() {
  static Machine machine;
  return machine;
}
std::optional<DateTime> fixedClock;
ExitHandler exitHandler = nullptr;

int BootVideoMode(TerminalKind kind) {
  switch (kind) {
    case TerminalKind::Colour:
      return kModeColourText;
    case TerminalKind::Mono:
      return kModeMonoText;
    case TerminalKind::None:
      break;
  }
  return kModeNoDisplay;
}
}  // namespace

Machine& TheMachine() { return State(); }
VideoMemory& Video() { return State().video; }

Terminal& Term() {
  if (!State().terminal) throw std::logic_error("no terminal installed");
  return *State().terminal;
}

void InstallTerminal(std::unique_ptr<Terminal> terminal) {
  Machine& m = State();
  m.terminal = std::move(terminal);
  m.videoMode = BootVideoMode(m.terminal->Kind());
  m.vgaPresent = m.terminal->HasVga();
}

int GetVideoMode() { return State().videoMode; }
void SetVideoMode(int mode) {
  State().videoMode = mode;
  // Setting a mode clears its memory, as the BIOS does.
  if (mode == kModeVga) State().video.vga.fill(0);
}
void SetCursorShape(std::uint16_t shape) { State().cursorShape = shape; }
std::uint16_t GetCursorShape() { return State().cursorShape; }
bool VgaPresent() { return State().vgaPresent; }

int ReadConsoleByte() { return Term().ReadByte(); }
void WriteStdout(std::string_view bytes) { Term().WriteOutput(bytes); }

std::uint32_t LargestFreeBlock() { return State().largestFreeBlock; }

DateTime Now() {
  if (fixedClock) return *fixedClock;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  DateTime now;
  now.year = local.tm_year + 1900;
  now.month = local.tm_mon + 1;
  now.day = local.tm_mday;
  now.hour = local.tm_hour;
  now.minute = local.tm_min;
  now.second = local.tm_sec;
  now.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  return now;
}
void FixClock(const DateTime& when) { fixedClock = when; }
void UseSystemClock() { fixedClock.reset(); }

const std::vector<std::string>& Parameters() { return State().parameters; }
std::string ProgramFile() { return State().programFile; }

void Halt(int code) { throw ProgramEnd{code}; }
void RunError(int number) { throw RuntimeError{number, 0, 0}; }

ExitHandler GetExitHandler() { return exitHandler; }
void SetExitHandler(ExitHandler handler) { exitHandler = handler; }

int RunExitChain(ExitState state) {
  while (ExitHandler handler = exitHandler) {
    exitHandler = nullptr;
    handler(state);
  }
  return state.code;
}

void ResetMachine(std::unique_ptr<Terminal> terminal) {
  Machine& m = State();
  m.video = VideoMemory{};
  m.cursorShape = 0x0607;
  m.parameters.clear();
  m.programFile.clear();
  m.largestFreeBlock = 400000;
  exitHandler = nullptr;
  fixedClock = DateTime{};
  InstallTerminal(std::move(terminal));
}

}  // namespace platform
