#include "platform/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

#include "platform/line_output.h"

namespace platform {

namespace {

constexpr std::array<int, 9> kDeadly = {SIGTERM, SIGHUP, SIGINT,  SIGQUIT, SIGSEGV,
                                        SIGBUS,  SIGFPE, SIGABRT, SIGILL};

// Everything the handlers touch is set up before they are installed.
termios savedMode;
volatile sig_atomic_t ttyModified = 0;
volatile sig_atomic_t resized = 0;
int wakeWriteFd = -1;
char leaveBytes[256];
volatile sig_atomic_t leaveLength = 0;

void OnDeadly(int signal) {
  if (leaveLength > 0) WriteStdoutBytes(std::string_view(leaveBytes, static_cast<std::size_t>(leaveLength)));
  if (ttyModified) tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
  // The handler was reset on entry: the signal now does what it does by default.
  raise(signal);
}

void OnResize(int) {
  resized = 1;
  if (wakeWriteFd >= 0) {
    const char wake = 'w';
    [[maybe_unused]] const ssize_t n = write(wakeWriteFd, &wake, 1);
  }
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallTerminalSignals(const termios& saved, int wakeFd) {
  savedMode = saved;
  wakeWriteFd = wakeFd;
  for (const int signal : kDeadly) Handle(signal, OnDeadly, SA_RESETHAND | SA_NODEFER);
  Handle(SIGWINCH, OnResize, SA_RESTART);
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

void RemoveTerminalSignals() {
  for (const int signal : kDeadly) Handle(signal, SIG_DFL, 0);
  Handle(SIGWINCH, SIG_DFL, 0);
  ttyModified = 0;
  leaveLength = 0;
  wakeWriteFd = -1;
}

}  // namespace platform
