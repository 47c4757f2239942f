#include "platform/terminal_tty.h"

#include <unistd.h>

#include "platform/terminal_signals.h"

namespace platform {

TtyRawMode::TtyRawMode(int wakeFd) {
  isTerminal_ = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0;
  if (isTerminal_) InstallTerminalSignals(saved_, wakeFd);
}

TtyRawMode::~TtyRawMode() {
  Restore();
  if (isTerminal_) RemoveTerminalSignals();
}

void TtyRawMode::Enter() {
  if (raw_ || !isTerminal_) return;
  // Set before the mode changes and cleared only after Restore puts it back, so the flag covers
  // the whole raw period.
  SetTtyModified(true);
  ApplyRaw();
  raw_ = true;
}

void TtyRawMode::Reapply() {
  if (raw_) ApplyRaw();
}

void TtyRawMode::ApplyRaw() {
  termios mode = saved_;
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | ISIG | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  // Output as written: no CR added to a line feed, and the kernel spared a look at every byte.
  if (keepColumn_) mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

bool TtyRawMode::KeepColumnOnLineFeed() {
  keepColumn_ = true;
  Reapply();
  // Standard output may be another terminal than standard input, whose mode this is.
  termios out{};
  if (!isatty(STDOUT_FILENO) || tcgetattr(STDOUT_FILENO, &out) != 0) return false;
  return (out.c_oflag & OPOST) == 0 || (out.c_oflag & (ONLCR | OCRNL)) == 0;
}

void TtyRawMode::Restore() {
  if (!raw_) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  SetTtyModified(false);
  raw_ = false;
  keepColumn_ = false;
}

}  // namespace platform
