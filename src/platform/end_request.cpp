#include "platform/end_request.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/machine.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_signals.h"

namespace platform {

namespace {
EndRequestHook endHook = nullptr;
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

}  // namespace platform
