#include "platform/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

#include "platform/line_output.h"

namespace platform {

namespace {

// Every signal whose default ends the program, but the requests to end it.
constexpr std::array<int, 17> kDeadly = {SIGINT,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,  SIGABRT,
                                         SIGILL,  SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ, SIGPIPE,
                                         SIGALRM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF};
// The terminal hung up, or someone asks the program to end: the program ends from its main
// flow, so that it can still save what would be lost.
constexpr std::array<int, 2> kEndRequests = {SIGHUP, SIGTERM};

// Everything the handlers touch is set up before they are installed.
termios savedMode;
volatile sig_atomic_t ttyModified = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t endRequest = 0;
volatile sig_atomic_t endUnderway = 0;
int wakeWriteFd = -1;
char leaveBytes[256];
volatile sig_atomic_t leaveLength = 0;

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void LeaveTerminal() {
  if (leaveLength > 0) WriteStdoutBytes(std::string_view(leaveBytes, static_cast<std::size_t>(leaveLength)));
  if (ttyModified) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
}

void WakeReader() {
  if (wakeWriteFd >= 0) {
    const char wake = 'w';
    [[maybe_unused]] const ssize_t n = write(wakeWriteFd, &wake, 1);
  }
}

void OnDeadly(int signal) {
  LeaveTerminal();
  // The handler was reset on entry: the signal now does what it does by default.
  raise(signal);
}

void OnStop(int signal) {
  LeaveTerminal();
  Handle(signal, SIG_DFL, 0);
  raise(signal);  // stands still here, unless nobody could continue it (orphaned process group)
  Handle(signal, OnStop, SA_NODEFER);
  continued = 1;
  WakeReader();
}

// Once the program has saved what it could, a further request ends it at once; before that,
// a repeated one (a shell passes a hang-up on, then the kernel sends its own) must not cut
// the saving short.
void OnEndRequest(int signal) {
  if (endUnderway) {
    Handle(signal, SIG_DFL, 0);
    OnDeadly(signal);
  }
  endRequest = signal;
  WakeReader();
}

// Also after SIGSTOP, which leaves the terminal as it was, but others may have used it meanwhile.
void OnContinue(int) {
  continued = 1;
  WakeReader();
}

void OnResize(int) {
  resized = 1;
  WakeReader();
}

}  // namespace

void InstallTerminalSignals(const termios& saved, int wakeFd) {
  savedMode = saved;
  wakeWriteFd = wakeFd;
  for (const int signal : kDeadly) Handle(signal, OnDeadly, SA_RESETHAND | SA_NODEFER);
  for (const int signal : kEndRequests) Handle(signal, OnEndRequest, SA_RESTART | SA_NODEFER);
  Handle(SIGWINCH, OnResize, SA_RESTART);
  Handle(SIGTSTP, OnStop, SA_NODEFER);
  Handle(SIGCONT, OnContinue, SA_RESTART);
}

void SetTtyModified(bool modified) { ttyModified = modified ? 1 : 0; }

void SetLeaveSequence(std::string_view bytes) {
  leaveLength = 0;
  const std::size_t length = std::min(bytes.size(), sizeof leaveBytes);
  if (length > 0) std::memcpy(leaveBytes, bytes.data(), length);
  leaveLength = static_cast<sig_atomic_t>(length);
}

bool TakeResize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool TakeContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

int EndRequested() { return endRequest; }

void SetEndUnderway() { endUnderway = 1; }

void RemoveTerminalSignals() {
  for (const int signal : kDeadly) Handle(signal, SIG_DFL, 0);
  for (const int signal : kEndRequests) Handle(signal, SIG_DFL, 0);
  for (const int signal : {SIGWINCH, SIGTSTP, SIGCONT}) Handle(signal, SIG_DFL, 0);
  ttyModified = 0;
  leaveLength = 0;
  wakeWriteFd = -1;
  endRequest = 0;
  endUnderway = 0;
}

}  // namespace platform
