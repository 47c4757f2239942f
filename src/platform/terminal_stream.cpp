#include "platform/terminal_stream.h"

#include "platform/cp437.h"
#include "platform/end_request.h"
#include "platform/line_output.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_signals.h"

namespace platform {

using namespace literals;

int StreamTerminal::ReadByte() {
  tty_.Enter();
  // A signal (a window size change, a request to end) wakes the wait without a key.
  for (;;) {
    EndIfRequested();
    // Without a wake descriptor, a signal interrupts the poll and returns Woken, so the loop
    // checks for end requests again.
    const TerminalInput::Event event = input_.Wait(-1);
    if (event == TerminalInput::Event::End) Halt(0);
    if (event == TerminalInput::Event::Ready) return input_.Next();
    if (TakeContinued()) tty_.Reapply();
  }
}

void StreamTerminal::WriteOutput(std::string_view bytes) {
  if (!attached_) {
    WriteStdoutBytes(PlainLineOutput(bytes));
    return;
  }
  for (const char ch : bytes)
    if (ch == '\a') WriteStdoutBytes("\a");
}

void StreamTerminal::Restore() {
  tty_.Restore();
  if (!attached_) return;
  // Cleared first, so a second Restore prints nothing.
  attached_ = false;
  if (GetVideoMode() != kModeVga) WriteStdoutBytes(ScreenTranscript(ShownTextPage().cells));
}

std::string UnusableTermNote(const char* term) {
  static constexpr auto kHow = "; z. B.: export TERM=xterm-256color"_cp;
  if (term == nullptr || *term == '\0') return "TERM ist nicht gesetzt"_cp.str() + kHow.str();
  // The value as far as it is a plain name, so that it stays one short line.
  constexpr std::size_t kLongest = 16;
  std::string name;
  for (const char* c = term; *c != '\0' && name.size() < kLongest; ++c)
    if (static_cast<unsigned char>(*c) > ' ' && static_cast<unsigned char>(*c) < 0x7F) name += *c;
  return "TERM="_cp.str() + name + " ist nicht nutzbar"_cp.str() + kHow.str();
}

}  // namespace platform
