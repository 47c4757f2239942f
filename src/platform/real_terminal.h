// The terminal the program runs in: key presses from standard input, the display on
// standard output, first as a text console and, once video memory is attached, full-screen.
#pragma once

#include <termios.h>

#include <memory>

#include "platform/machine.h"
#include "platform/terminal_display.h"
#include "platform/terminal_info.h"
#include "platform/terminal_input.h"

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
  bool HasVga() const override { return info_.colours >= 256; }
  int ReadByte() override;
  void WriteOutput(std::string_view bytes) override;
  void AttachVideo() override;
  void Show() override;
  void Restore() override;

 private:
  RealTerminal(TerminalInfo info, const termios& saved, int wakeRead, int wakeWrite);
  // No echo, no line editing, no signal keys: every key reaches the program.
  void EnterRawMode();
  void TakeNewSize();

  TerminalInfo info_;
  termios saved_;
  int wakeRead_, wakeWrite_;
  TerminalInput input_{0};
  std::unique_ptr<CursesDisplay> display_;
  bool raw_ = false;
  bool scanFollows_ = false;  // the 0 of an extended key was read; its scan code is next
};

}  // namespace platform
