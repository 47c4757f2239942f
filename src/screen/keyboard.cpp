// ReadKey and its relatives, with the hardcopy hot keys of the diagnostic mode.
#include "platform/machine.h"
#include "screen/keys.h"
#include "screen/konsol.h"

namespace screen {

namespace {
constexpr int kDumpRaw = 0x70;
constexpr int kDumpPostScript = 0x71;
}  // namespace

std::string ReadKey() {
  for (;;) {
    const int first = platform::ReadConsoleByte();
    if (first != 0) return std::string(1, static_cast<char>(first));
    const int scan = platform::ReadConsoleByte();
    KonsolState& k = Konsol();
    if (k.DiagnosticMode && (scan == kDumpRaw || scan == kDumpPostScript)) {
      if (k.dumpHook) k.dumpHook(scan == kDumpRaw ? 0 : 1);
      continue;
    }
    return key::Extended(scan);
  }
}

void WaitKey() { ReadKey(); }

bool ReadKeyIsEscape() { return ReadKey() == std::string(1, static_cast<char>(key::kEscape)); }

void Beep() { platform::WriteStdout("\a"); }

}  // namespace screen
