#include "platform/terminal_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "support/harness.h"

namespace {

using namespace platform;

using harness::Ext;

// What the key bytes become with the description of term; nothing when it is not installed.
std::optional<std::string> DecodeWith(const char* term, std::string_view bytes) {
  const char* saved = std::getenv("TERM");
  const std::string previous = saved ? saved : "";
  setenv("TERM", term, 1);
  const std::optional<TerminalInfo> info = ReadTerminalInfo();
  saved ? setenv("TERM", previous.c_str(), 1) : unsetenv("TERM");
  if (!info) return std::nullopt;
  KeyDecoder decoder;
  for (const auto& [sequence, console] : info->keys) decoder.AddSequence(sequence, console);
  for (const char ch : bytes) decoder.Feed(static_cast<unsigned char>(ch));
  decoder.Timeout();
  std::string out;
  while (decoder.HasOutput()) out += static_cast<char>(decoder.Next());
  return out;
}

TEST(TerminalInfo, FunctionKeysFollowTheLayoutOfTheTerminal) {
  struct Case {
    const char* term;
    std::string bytes, expected;
  };
  const std::vector<Case> cases = {
      // xterm: kf13 and up are F1..F12 with Shift, Ctrl, Alt.
      {"xterm-256color", "\x1bOP\x1b[1;2P\x1b[15;5~\x1b[21;3~", Ext(key::kF1) + Ext(key::kShiftF1) + Ext(key::CtrlF(5)) + Ext(key::kAltF10)},
      {"tmux-256color", "\x1b[1;2P\x1b[1;5S", Ext(key::kShiftF1) + Ext(key::CtrlF(4))},
      // rxvt: F13 and up are Shift-F3 and up, Ctrl by "^", Shift-F11 by "$".
      {"rxvt", "\x1b[11~\x1b[25~\x1b[34~\x1b[11^\x1b[21^\x1b[23$", Ext(key::kF1) + Ext(key::ShiftF(3)) + Ext(key::ShiftF(10)) + Ext(key::kCtrlF1) + Ext(key::CtrlF(10)) + Ext(key::kShiftF11)},
      {"linux", "\x1b[[A\x1b[25~", Ext(key::kF1) + Ext(key::ShiftF(3))},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> got = DecodeWith(c.term, c.bytes);
    if (!got) {
      std::cout << "no terminal description for " << c.term << "\n";
      continue;
    }
    EXPECT_EQ(*got, c.expected) << c.term;
  }
}

}  // namespace
