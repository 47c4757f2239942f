// What the terminal description (terminfo) says about the terminal on standard output.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct TerminalInfo {
  // The colours it can show; none when the environment asks for none (NO_COLOR set and not
  // empty), so that it counts as a terminal without colours.
  int colours = 0;
  // It takes colours as 24-bit values (and has colours at all).
  bool directColour = false;
  // Byte sequences of keys and the console bytes they stand for.
  std::vector<std::pair<std::string, std::string>> keys;
  // Bracketed paste mode on and off, where the terminal has it: pasted text then comes
  // between markers, and the key decoder takes it as text only.
  std::string pasteOn, pasteOff;
  // Leaves full-screen use at once: normal colours, cursor shown, keypad, paste mode and screen back.
  std::string leave;
};

// A string capability of the description set up last, as terminfo holds it (for tiparm);
// nullptr when it has none.
const char* RawCapability(const char* name);
// The same as text; empty when it has none.
std::string Capability(const char* name);
// A capability's bytes without the padding marks ("$<5>"), to be written directly.
std::string WithoutPadding(std::string_view value);
std::string Unpadded(const char* name);

// The description for TERM, or nothing when TERM is unset, unknown, or names a terminal that
// cannot place the cursor.
std::optional<TerminalInfo> ReadTerminalInfo();

}  // namespace platform
