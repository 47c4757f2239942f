// The terminal the program runs in: key presses from standard input, the display on
// standard output, first as a text console and, once video memory is attached, full-screen.
#pragma once

#include <memory>

#include "platform/machine.h"
#include "platform/terminal_display.h"
#include "platform/terminal_info.h"
#include "platform/terminal_input.h"
#include "platform/terminal_tty.h"

namespace platform {

class RealTerminal final : public Terminal {
 public:
  // The terminal on standard input and output; nullptr when either is not a terminal or
  // TERM does not name a usable one. Installs the signal handlers that restore it.
  static std::unique_ptr<RealTerminal> Open();
  ~RealTerminal() override;
  RealTerminal(const RealTerminal&) = delete;
  RealTerminal& operator=(const RealTerminal&) = delete;

  TerminalKind Kind() const override;
  bool HasVga() const override {
    return info_.colourWanted && info_.depth >= ColourDepth::Palette && info_.halfBlocks;
  }
  int ReadByte() override;
  void WriteOutput(std::string_view bytes) override;
  void AttachVideo() override;
  void Show() override;
  void Restore() override;

 private:
  // Written to by the signal handler when the window size changes; outlives the handlers.
  struct WakePipe {
    int read = -1, write = -1;
    ~WakePipe();
  };

  RealTerminal(TerminalInfo info, int wakeRead, int wakeWrite);
  // Acts on a window size change and on a continue after a stop.
  void TakeSignals();
  // Asks the terminal to mark pastes, once, so that pasted text never acts as keys.
  void StartPasting();
  // What a stop (or a deadly signal) sends before the shell takes the terminal: the leave
  // sequence, after the cursor has gone to the start of the last row, blanked. It depends on
  // the window's size.
  void SetStopSequence();

  TerminalInfo info_;
  WakePipe wake_;
  TtyRawMode tty_;
  TerminalInput input_{0};
  std::unique_ptr<TerminalDisplay> display_;
  bool pasting_ = false;      // the terminal marks pastes
  bool scanFollows_ = false;  // the 0 of an extended key was read; its scan code is next
};

}  // namespace platform
