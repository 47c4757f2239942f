#include "platform/end_request.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/machine.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_signals.h"

namespace platform {

namespace {
EndRequestHook endHook = nullptr;
std::string runtimeErrorLine;
}  // namespace

void SetEndRequestHook(EndRequestHook hook) { endHook = hook; }

void EndIfRequested() {
  if (const int signal = EndRequested()) EndOnRequest(signal);
}

void EndOnRequest(int signal) {
  const std::string line = endHook ? endHook() : std::string();
  SetEndUnderway();
  Term().Restore();
  if (!line.empty()) std::fprintf(stderr, "%s\n", ToText(line).c_str());
  // As the signal's default would have ended it.
  RemoveTerminalSignals();
  std::raise(signal);
  std::_Exit(128 + signal);
}

void EndOnRuntimeError() {
  // Once for an end: not again for an error in the hook, nor after a rescue is written.
  static bool running = false;
  if (running || endHook == nullptr || !runtimeErrorLine.empty()) return;
  running = true;
  runtimeErrorLine = endHook();
  running = false;
}

std::string TakeRuntimeErrorLine() { return std::exchange(runtimeErrorLine, std::string()); }

}  // namespace platform
