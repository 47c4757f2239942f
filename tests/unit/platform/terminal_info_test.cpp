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

// An environment variable set (or, for nullptr, unset) for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* saved = std::getenv(name);
    if (saved) previous_ = saved;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { previous_ ? setenv(name_, previous_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// What the key bytes become with the description of term; nothing when it is not installed.
std::optional<std::string> DecodeWith(const char* term, std::string_view bytes) {
  std::optional<TerminalInfo> info;
  {
    const ScopedEnv terminal("TERM", term);
    info = ReadTerminalInfo();
  }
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

// NO_COLOR set and not empty asks for no colours; empty, it is not set (the convention of
// no-color.org). What the terminal can show stays known.
TEST(TerminalInfo, NoColorTakesTheColoursAway) {
  struct Case {
    const char* noColor;
    bool expected;
  };
  const ScopedEnv terminal("TERM", "xterm-256color");
  for (const Case& c : {Case{nullptr, true}, Case{"", true}, Case{"1", false}, Case{"no", false}}) {
    const ScopedEnv noColor("NO_COLOR", c.noColor);
    const std::optional<TerminalInfo> info = ReadTerminalInfo();
    if (!info) GTEST_SKIP() << "no terminal description for xterm-256color";
    EXPECT_EQ(info->colourWanted, c.expected) << (c.noColor ? c.noColor : "(unset)");
    EXPECT_EQ(info->depth, ColourDepth::Palette);
  }
}

// Bracketed paste only where the description has it; leaving the screen turns it off.
TEST(TerminalInfo, PasteModeWhereTheTerminalHasIt) {
  struct Case {
    const char* term;
    const char* on;
    const char* off;
  };
  for (const Case& c : {Case{"xterm-256color", "\x1b[?2004h", "\x1b[?2004l"}, Case{"linux", "", ""}}) {
    const ScopedEnv terminal("TERM", c.term);
    const std::optional<TerminalInfo> info = ReadTerminalInfo();
    if (!info) {
      std::cout << "no terminal description for " << c.term << "\n";
      continue;
    }
    EXPECT_EQ(info->pasteOn, c.on) << c.term;
    EXPECT_EQ(info->pasteOff, c.off) << c.term;
    EXPECT_NE(info->leave.find(c.off), std::string::npos) << c.term;
  }
}

// COLORTERM or the description's RGB capability, as long as colours are wanted at all.
TEST(TerminalInfo, DirectColourAnnouncedByTheEnvironmentOrTheDescription) {
  harness::ScopedTempDir dir;
  dir.WriteFile("direct.src", "memo-direct|with the RGB capability,\n\tRGB, use=xterm-256color,\n");
  const bool compiled = std::system(("tic -x -o " + dir.Path() + " direct.src").c_str()) == 0;
  const ScopedEnv terminfo("TERMINFO", compiled ? dir.Path().c_str() : nullptr);
  struct Case {
    const char* term;
    const char* colorterm;
    const char* noColor;
    bool direct;
    const char* sty = nullptr;
    const char* tmux = nullptr;
  };
  const std::vector<Case> cases = {
      {"xterm-256color", nullptr, nullptr, false},
      {"xterm-256color", "truecolor", nullptr, true},
      {"xterm-256color", "24bit", "1", false},
      {"memo-direct", nullptr, nullptr, true},
      // GNU screen inherits COLORTERM but cannot pass 24-bit colours on; tmux can.
      {"screen-256color", "truecolor", nullptr, false},
      {"xterm-256color", "truecolor", nullptr, false, "1234.pts-0.host"},
      {"screen-256color", "truecolor", nullptr, true, nullptr, "/tmp/tmux-0/default,1,0"},
      // GNU screen started in a tmux pane inherits TMUX as well.
      {"screen-256color", "truecolor", nullptr, false, "1234.pts-0.host", "/tmp/tmux-0/default,1,0"},
  };
  for (const Case& c : cases) {
    const ScopedEnv terminal("TERM", c.term);
    const ScopedEnv colorterm("COLORTERM", c.colorterm);
    const ScopedEnv noColor("NO_COLOR", c.noColor);
    const ScopedEnv sty("STY", c.sty);
    const ScopedEnv tmux("TMUX", c.tmux);
    const std::optional<TerminalInfo> info = ReadTerminalInfo();
    if (!info) {
      std::cout << "no terminal description for " << c.term << "\n";
      continue;
    }
    EXPECT_EQ(info->directColour, c.direct) << c.term << " " << (c.colorterm ? c.colorterm : "(unset)");
  }
}

}  // namespace
