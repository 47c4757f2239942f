/*
 * Runs the program over plain standard input and output. Once video is attached, WriteOutput
 * passes on only bells, and Restore prints the final text page instead.
 */
#include "platform/terminal_stream.h"

#include "platform/end_request.h"
#include "platform/line_output.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_signals.h"

namespace platform {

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
    WriteStdoutBytes(LineOutput(bytes));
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

}  // namespace platform
