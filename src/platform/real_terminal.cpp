#include "platform/real_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <csignal>

#include "platform/end_request.h"
#include "platform/line_output.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_signals.h"

namespace platform {

namespace {
constexpr int kCtrlZ = 26;
}  // namespace

std::unique_ptr<RealTerminal> RealTerminal::Open() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  std::optional<TerminalInfo> info = ReadTerminalInfo();
  int wake[2];
  if (!info || pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) return nullptr;
  return std::unique_ptr<RealTerminal>(new RealTerminal(std::move(*info), wake[0], wake[1]));
}

RealTerminal::RealTerminal(TerminalInfo info, int wakeRead, int wakeWrite)
    : info_(std::move(info)), wake_{wakeRead, wakeWrite}, tty_(wakeWrite) {
  for (const auto& [bytes, console] : info_.keys) input_.Decoder().AddSequence(bytes, console);
  input_.Decoder().UseCharset(info_.charset);
}

RealTerminal::~RealTerminal() { Restore(); }

RealTerminal::WakePipe::~WakePipe() {
  close(read);
  close(write);
}

TerminalKind RealTerminal::Kind() const {
  return info_.colourWanted && info_.depth != ColourDepth::None ? TerminalKind::Colour : TerminalKind::Mono;
}

void RealTerminal::TakeSignals() {
  if (TakeContinued()) {
    tty_.Reapply();
    if (display_) display_->Resume();
    if (pasting_) WriteStdoutBytes(info_.pasteOn);  // the stop left paste mode
  }
  if (TakeResize() && display_) {
    display_->Resize();
    SetStopSequence();
  }
}

// Without an alternate screen the shell goes on where the cursor stands, as after the end.
void RealTerminal::SetStopSequence() {
  std::string bytes;
  winsize size{};
  const std::string& cup = info_.caps[Cap::cup];
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0) {
    if (const char* move = tiparm(cup.c_str(), size.ws_row - 1, 0)) bytes = move;
    bytes += info_.caps[Cap::sgr0] + info_.caps[Cap::el];
  }
  SetLeaveSequence(bytes + info_.leave);
}

int RealTerminal::ReadByte() {
  if (scanFollows_) {
    scanFollows_ = false;
    return input_.Next();
  }
  tty_.Enter();
  // Keys can be read before the full screen (the diagnostic pause); a paste is text there too.
  if (!pasting_ && !display_) SetLeaveSequence(info_.pasteOff);
  StartPasting();
  for (;;) {
    EndIfRequested();
    TakeSignals();
    // Keys pressed while the screen cannot be seen are not acted upon.
    if (display_ && display_->TooSmall()) input_.Discard();
    if (input_.HasOutput()) {
      const int byte = input_.Next();
      // Ctrl-Z stops the program, as it does every full-screen program and as a stop from
      // outside does; raw input leaves that to the program. No dialog takes its code.
      if (byte == kCtrlZ) {
        raise(SIGTSTP);
        continue;
      }
      scanFollows_ = byte == 0;
      return byte;
    }
    Show();
    // A terminal's input ends only when it hangs up; its SIGHUP may still be on the way.
    if (input_.Wait(wake_.read) == TerminalInput::Event::End) EndOnRequest(SIGHUP);
  }
}

void RealTerminal::WriteOutput(std::string_view bytes) {
  if (!display_) {
    WriteStdoutBytes(LineOutput(bytes));
    return;
  }
  // Video memory is the screen now; of standard output only the bell can be noticed.
  for (const char ch : bytes)
    if (ch == '\a') display_->Bell();
}

void RealTerminal::AttachVideo() {
  if (display_) return;
  tty_.Enter();
  info_.lineFeedMovesDown = tty_.KeepColumnOnLineFeed();
  display_ = std::make_unique<TerminalDisplay>(info_);
  SetStopSequence();
  StartPasting();
}

void RealTerminal::StartPasting() {
  if (pasting_) return;
  pasting_ = true;
  WriteStdoutBytes(info_.pasteOn);
}

void RealTerminal::Show() {
  if (!display_) return;
  TakeSignals();
  display_->Show();
}

void RealTerminal::Restore() {
  const bool shown = display_ != nullptr;
  if (shown) {
    // The screen as the program left it, the blank one of a normal end included: a terminal
    // without an alternate screen keeps it in view after the program.
    Show();
    display_->Stop();
    display_.reset();
  }
  SetLeaveSequence({});
  if (pasting_) WriteStdoutBytes(info_.pasteOff);
  pasting_ = false;
  // Before the transcript, whose line feeds want the terminal's carriage returns again.
  tty_.Restore();
  // As on the PC, what the program left on the screen stays visible after it.
  if (shown && GetVideoMode() != kModeVga) WriteStdoutBytes(ScreenTranscript(ShownTextPage().cells));
}

}  // namespace platform
