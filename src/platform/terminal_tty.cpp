/*
 * Switches standard input to raw mode and back. Raw mode is built from the settings saved at
 * construction, and without a terminal there Enter, Reapply and Restore do nothing.
 */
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
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

void TtyRawMode::Restore() {
  if (!raw_) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  SetTtyModified(false);
  raw_ = false;
}

}  // namespace platform
