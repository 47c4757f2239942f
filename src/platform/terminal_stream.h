// The machine without a usable terminal: keys from standard input as they come (in raw mode
// when it is a terminal), output to standard output as text, end of input ends the program.
#pragma once

#include <string>
#include <utility>

#include "platform/machine.h"
#include "platform/terminal_input.h"
#include "platform/terminal_tty.h"

namespace platform {

class StreamTerminal final : public Terminal {
 public:
  // note: what Note() says.
  explicit StreamTerminal(std::string note = {}) : note_(std::move(note)) {}

  TerminalKind Kind() const override { return TerminalKind::None; }
  bool HasVga() const override { return false; }
  int ReadByte() override;
  void WriteOutput(std::string_view bytes) override;
  void AttachVideo() override { attached_ = true; }
  void Show() override {}
  // Writes the text of the last screen when video memory was attached.
  void Restore() override;
  std::string Note() const override { return note_; }

 private:
  std::string note_;
  TtyRawMode tty_{-1};
  TerminalInput input_{0};
  bool attached_ = false;
};

// The line that says why a person's terminal cannot be driven, for TERM's value (nullptr
// when it is unset): it names TERM and how to set it.
std::string UnusableTermNote(const char* term);

}  // namespace platform
