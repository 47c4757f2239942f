// ReadKey and its relatives, with the hardcopy hot keys of the diagnostic mode.
#include "platform/machine.h"
#include "screen/keys.h"
#include "screen/konsol.h"

namespace screen {

std::string ReadKey() {
  for (;;) {
    const int first = platform::ReadConsoleByte();
    if (first != 0) return std::string(1, static_cast<char>(first));
    const int scan = platform::ReadConsoleByte();
    KonsolState& k = Konsol();
    if (k.DiagnosticMode && (scan == key::kAltF9 || scan == key::kAltF10)) {
      if (k.dumpHook) k.dumpHook(scan == key::kAltF9 ? 0 : 1);
      continue;
    }
    return key::Extended(scan);
  }
}

void WaitKey() { ReadKey(); }

bool ReadKeyIsEscape() { return ReadKey() == std::string(1, static_cast<char>(key::kEscape)); }

void Beep() { platform::WriteStdout("\a"); }

}  // namespace screen
