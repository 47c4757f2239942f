#include "platform/machine.h"

#include <ctime>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/end_request.h"
#include "platform/terminal_screen.h"

namespace platform {

namespace {
Machine& State() {
  static Machine machine;
  return machine;
}
std::optional<DateTime> fixedClock;
ExitHandler exitHandler = nullptr;

// What the display was last asked to show by ShowScreenIfChanged: the mode, the cursor shape
// and the text page. Empty when unknown. Both buffers keep their room, so that the look
// before every file operation allocates nothing.
std::vector<std::uint8_t> lastShown;
std::vector<std::uint8_t> screenNow;

void TakeScreenState(std::vector<std::uint8_t>& state) {
  const Machine& m = State();
  const TextPage page = ShownTextPage();
  state.assign({static_cast<std::uint8_t>(m.videoMode), static_cast<std::uint8_t>(m.cursorShape >> 8),
                static_cast<std::uint8_t>(m.cursorShape & 0xFF), static_cast<std::uint8_t>(page.mono ? 1 : 0)});
  state.insert(state.end(), page.cells, page.cells + kPageBytes);
}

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

int ReadConsoleByte() {
  // The terminal shows the screen when it waits for this key; what it shows is not known here.
  lastShown.clear();
  return Term().ReadByte();
}
void WriteStdout(std::string_view bytes) { Term().WriteOutput(bytes); }

void ShowScreenIfChanged() {
  // The graphics mode holds only the start-up picture, read before it is drawn: until then
  // it is blank, and a frame of it would cost the start time.
  if (!State().terminal || State().videoMode == kModeVga) return;
  TakeScreenState(screenNow);
  if (screenNow == lastShown) return;
  State().terminal->Show();
  lastShown.swap(screenNow);
}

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
void RunError(int number) {
  EndOnRuntimeError();
  throw RuntimeError{number, 0, 0};
}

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
  lastShown.clear();
  InstallTerminal(std::move(terminal));
}

}  // namespace platform
