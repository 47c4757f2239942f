// The mode of the terminal on standard input: raw while the program reads keys, put back
// at the end and on every deadly signal.
#pragma once

#include <termios.h>

namespace platform {

class TtyRawMode {
 public:
  // Remembers the mode (when standard input is a terminal) and installs the signal handlers
  // that restore it; wakeFd (or -1) is written to when the window size changes.
  explicit TtyRawMode(int wakeFd);
  ~TtyRawMode();
  TtyRawMode(const TtyRawMode&) = delete;
  TtyRawMode& operator=(const TtyRawMode&) = delete;

  bool IsTerminal() const { return isTerminal_; }
  // No echo, no line editing, no signal keys (Ctrl-C is the byte 3); output as before.
  void Enter();
  // Raw mode once more, when it is in force: someone else may have changed the mode meanwhile.
  void Reapply();
  // The remembered mode again, line feeds included; safe to call more than once.
  void Restore();
  // From now on raw mode also passes output on as it is written, so that a line feed moves
  // straight down (no carriage return added), as the full screen's writer wants it. Says
  // whether standard output now has it so.
  bool KeepColumnOnLineFeed();

 private:
  void ApplyRaw();

  termios saved_{};
  bool isTerminal_ = false;
  bool raw_ = false;
  bool keepColumn_ = false;
};

}  // namespace platform
