#include "platform/real_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/line_output.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_signals.h"

namespace platform {

std::unique_ptr<RealTerminal> RealTerminal::Open() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  std::optional<TerminalInfo> info = ReadTerminalInfo();
  termios saved{};
  if (!info || tcgetattr(STDIN_FILENO, &saved) != 0) return nullptr;
  int wake[2];
  if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) return nullptr;
  return std::unique_ptr<RealTerminal>(new RealTerminal(std::move(*info), saved, wake[0], wake[1]));
}

RealTerminal::RealTerminal(TerminalInfo info, const termios& saved, int wakeRead, int wakeWrite)
    : info_(std::move(info)), saved_(saved), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {
  for (const auto& [bytes, console] : info_.keys) input_.Decoder().AddSequence(bytes, console);
  InstallTerminalSignals(saved_, wakeWrite_);
}

RealTerminal::~RealTerminal() {
  Restore();
  RemoveTerminalSignals();
  close(wakeRead_);
  close(wakeWrite_);
}

TerminalKind RealTerminal::Kind() const {
  return info_.colours >= 8 ? TerminalKind::Colour : TerminalKind::Mono;
}

void RealTerminal::EnterRawMode() {
  if (raw_) return;
  termios mode = saved_;
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  SetTtyModified(true);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  raw_ = true;
}

void RealTerminal::TakeNewSize() {
  if (TakeResize() && display_) display_->Resize();
}

int RealTerminal::ReadByte() {
  if (scanFollows_) {
    scanFollows_ = false;
    return input_.Next();
  }
  EnterRawMode();
  for (;;) {
    TakeNewSize();
    // Keys pressed while the screen cannot be seen are not acted upon.
    if (display_ && display_->TooSmall()) input_.Discard();
    if (input_.HasOutput()) {
      const int byte = input_.Next();
      scanFollows_ = byte == 0;
      return byte;
    }
    Show();
    if (input_.Wait(wakeRead_) == TerminalInput::Event::End) Halt(0);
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
  EnterRawMode();
  display_ = CursesDisplay::Start();
  if (display_) SetLeaveSequence(info_.leave);
}

void RealTerminal::Show() {
  if (!display_) return;
  TakeNewSize();
  display_->Show();
}

void RealTerminal::Restore() {
  if (display_) {
    display_->Stop();
    display_.reset();
    SetLeaveSequence({});
    // As on the PC, what the program left on the screen stays visible after it.
    if (GetVideoMode() != kModeVga) WriteStdoutBytes(ScreenTranscript(ShownTextPage().cells));
  }
  if (raw_) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    SetTtyModified(false);
    raw_ = false;
  }
}

}  // namespace platform
