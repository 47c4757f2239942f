#include "platform/terminal_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace {

using namespace platform;

std::string Ext(int scan) { return ExtendedKey(scan); }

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
      {"xterm-256color", "\x1bOP\x1b[1;2P\x1b[15;5~\x1b[21;3~", Ext(59) + Ext(84) + Ext(98) + Ext(113)},
      {"tmux-256color", "\x1b[1;2P\x1b[1;5S", Ext(84) + Ext(97)},
      // rxvt: F13 and up are Shift-F3 and up, Ctrl by "^", Shift-F11 by "$".
      {"rxvt", "\x1b[11~\x1b[25~\x1b[34~\x1b[11^\x1b[21^\x1b[23$", Ext(59) + Ext(86) + Ext(93) + Ext(94) + Ext(103) + Ext(135)},
      {"linux", "\x1b[[A\x1b[25~", Ext(59) + Ext(86)},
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
