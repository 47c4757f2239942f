// The machine without a usable terminal: keys from standard input as they come (in raw mode
// when it is a terminal), output to standard output as text, end of input ends the program.
#pragma once

#include "platform/machine.h"
#include "platform/terminal_input.h"
#include "platform/terminal_tty.h"

namespace platform {

class StreamTerminal final : public Terminal {
 public:
  TerminalKind Kind() const override { return TerminalKind::None; }
  bool HasVga() const override { return false; }
  int ReadByte() override;
  void WriteOutput(std::string_view bytes) override;
  void AttachVideo() override { attached_ = true; }
  void Show() override {}
  // Writes the text of the last screen when video memory was attached.
  void Restore() override;

 private:
  TtyRawMode tty_{-1};
  TerminalInput input_{0};
  bool attached_ = false;
};

}  // namespace platform
