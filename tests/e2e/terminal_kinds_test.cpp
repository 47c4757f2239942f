// The program as a person sees it in other terminals than tmux: inside GNU screen, and in a
// locale of ISO-8859-1.
#include "e2e/terminal_kinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program.h"

namespace {

using e2e::TmuxSession;
using namespace std::chrono_literals;

std::vector<std::string> Trimmed(std::vector<std::string> lines) {
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

// The same way through the menus in tmux and in GNU screen (8 colours, no background colour
// erase): after every step the screens hold the same text, so no change left a cell stale.
TEST(TerminalKindsE2E, GnuScreenShowsWhatTmuxShows) {
  ASSERT_FALSE(e2e::TerminalKindsFolder().empty());
  TmuxSession tmux({MEMO_PROGRAM});
  TmuxSession screen(e2e::InGnuScreen({MEMO_PROGRAM}));
  ASSERT_TRUE(e2e::ReachMainMenu(tmux));
  ASSERT_TRUE(e2e::ReachMainMenu(screen)) << screen.Screen();
  const std::vector<e2e::Step> steps = {
      {{"7"}, "<4> Übernahme aus Datei"},
      {{"Escape"}, "<0> Programm beenden"},
      {{"8"}, "RAVU MEMORANDEUR 1.20se - BEDIENUNGSANLEITUNG"},
      {{"NPage"}, "1. ALLGEMEINE BEDIENUNG"},
      {{"Escape"}, "<0> Programm beenden"},
      {{"1"}, "FUNKTION GESPERRT!"},
  };
  for (const e2e::Step& step : steps) {
    ASSERT_TRUE(e2e::Walk(tmux, {step})) << "in tmux";
    ASSERT_TRUE(e2e::Walk(screen, {step})) << "in GNU screen";
    // The last of a picture may still be on its way.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (Trimmed(screen.Lines()) != Trimmed(tmux.Lines()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Trimmed(screen.Lines()), Trimmed(tmux.Lines())) << "after " << step.keys[0];
  }
  screen.SendKeys({"x", "0"});
  EXPECT_EQ(screen.WaitForExit(), 0);
}

// GNU screen started from a truecolor terminal in a tmux pane inherits COLORTERM and TMUX as
// well, but cannot pass 24-bit colours on: the picture must come as it does without COLORTERM.
TEST(TerminalKindsE2E, InheritedTruecolorInGnuScreenLeavesThePictureAsItIs) {
  ASSERT_FALSE(e2e::TerminalKindsFolder().empty());
  const auto inScreen = [](const std::string& colorterm) {
    return std::vector<std::string>{"env",
                                    "COLORTERM=" + colorterm,
                                    "screen",
                                    "-T",
                                    "screen-256color",
                                    "-U",
                                    "-c",
                                    e2e::TerminalKindsFolder() + "/screenrc",
                                    MEMO_PROGRAM};
  };
  TmuxSession plain(inScreen(""));
  TmuxSession truecolor(inScreen("truecolor"));
  const auto deadline = std::chrono::steady_clock::now() + e2e::kWait;
  while (!(e2e::ShowsPicture(plain) && truecolor.Lines(true) == plain.Lines(true)) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(e2e::ShowsPicture(plain)) << plain.Screen();
  EXPECT_EQ(truecolor.Lines(true), plain.Lines(true));
  // Ended here: a GNU screen whose window is closed would stay on, detached.
  for (TmuxSession* s : {&plain, &truecolor}) {
    ASSERT_TRUE(e2e::ReachMainMenu(*s)) << s->Screen();
    s->SendKeys({"0"});
    EXPECT_EQ(s->WaitForExit(), 0);
  }
}

// In ISO-8859-1 the menu's umlauts show as in UTF-8 and its double frame in the terminal's
// (single) line drawing; the start-up picture, which needs half blocks, is left out.
TEST(TerminalKindsE2E, Latin1LocaleShowsTheMenu) {
  ASSERT_FALSE(e2e::TerminalKindsFolder().empty());
  TmuxSession s(e2e::InLatin1Locale({MEMO_PROGRAM, "MONO"}));
  ASSERT_TRUE(s.WaitForText(e2e::kFreshStatus)) << s.Screen();
  EXPECT_TRUE(s.WaitForText("│  <6> Lernstoff löschen")) << s.Screen();
  EXPECT_FALSE(e2e::ShowsPicture(s));
  s.SendKeys({"0"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

}  // namespace
