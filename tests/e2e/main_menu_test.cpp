// The program as a person starts it: the main menu, its ends, and the start-up options.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "e2e/program.h"

namespace {

using e2e::TmuxSession;

constexpr const char* kTitle = e2e::kMenuTitle;

// The first row, counted from 0, that contains the text, or -1.
int RowOf(const TmuxSession& s, const std::string& text) {
  const std::vector<std::string> lines = s.Lines();
  for (std::size_t row = 0; row < lines.size(); ++row)
    if (lines[row].find(text) != std::string::npos) return static_cast<int>(row);
  return -1;
}

// Counts characters and not bytes, as the frame's blocks take several bytes in UTF-8. The screen
// is read twice, once for the row and once for the line, so it must be at rest.
int ColumnOf(const TmuxSession& s, const std::string& text) {
  const int row = RowOf(s, text);
  return row < 0 ? -1 : e2e::CharacterColumn(s.Lines()[static_cast<std::size_t>(row)], text);
}

void ExpectCleanExit(const TmuxSession& s) {
  ASSERT_TRUE(e2e::ExitsCleanly(s));
  const std::string tty = s.TtyModeAfterExit();
  // A leading minus means the mode is switched off. The blank behind "-echo " keeps settings such
  // as -echonl from matching, and the last check makes an empty text fail.
  EXPECT_EQ(tty.find("-icanon"), std::string::npos) << tty;
  EXPECT_EQ(tty.find("-echo "), std::string::npos) << tty;
  EXPECT_NE(tty.find("icanon"), std::string::npos) << tty;
}

}  // namespace

TEST(MainMenuE2E, CentredMenuAndEndWithZero) {
  TmuxSession s({MEMO_PROGRAM});
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  ASSERT_TRUE(s.WaitForText("█  [kein Lernstoff geladen]"));
  // The other rows are measured from item 1, so a shifted menu does not upset these checks.
  const int first = RowOf(s, "<1> Lernstoff eingeben");
  EXPECT_EQ(RowOf(s, "[kein Lernstoff geladen]"), first - 2);
  EXPECT_EQ(RowOf(s, "<0> Programm beenden"), first + 8);
  EXPECT_EQ(RowOf(s, "<6> Lernstoff löschen"), first + 5);
  // 13 lines and the frame, centred on the 25 rows and the 80 columns.
  EXPECT_EQ(RowOf(s, kTitle), 5);
  const int left = ColumnOf(s, "<1> Lernstoff eingeben");
  // Item 8 is plain ASCII, so its byte count is also its width, 23 columns.
  const int right = left + static_cast<int>(std::string("<8> Bedienungsanleitung").size());
  // Compares the margins left and right of the box's inside: a left of 28 gives a right of 51 and
  // margins of 26 and 27, well within the tolerance of 4.
  EXPECT_NEAR(left - 2, 80 - right - 2, 4) << s.Screen();
  s.SendKeys({"0"});
  ExpectCleanExit(s);
}

// Without an alternate screen (the Linux console, ansi) the terminal keeps what the program
// drew last; at a normal end that is the blank screen the end leaves, not the main menu.
TEST(MainMenuE2E, AnEndWithoutAlternateScreenLeavesTheScreenBlank) {
  for (const char* term : {"linux", "ansi"}) {
    TmuxSession s({MEMO_PROGRAM}, term);
    ASSERT_TRUE(e2e::ReachMainMenu(s)) << term;
    s.SendKeys({"0"});
    ExpectCleanExit(s);
    const auto deadline = std::chrono::steady_clock::now() + e2e::kWait;
    while (s.Screen().find("Programm beenden") != std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(s.Screen().find("Programm beenden"), std::string::npos) << term << "\n" << s.Screen();
  }
}

// Many tmux set-ups announce xterm-256color, whose entry offers repeating the last glyph;
// tmux repeats only ASCII, so frames must come whole without it.
TEST(MainMenuE2E, FramesAreWholeUnderXtermEntryInTmux) {
  TmuxSession s({MEMO_PROGRAM}, "xterm-256color");
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  // The box's lower edge: a run of upper half blocks as wide as the box.
  const std::string line = s.Lines()[static_cast<std::size_t>(RowOf(s, "<0> Programm beenden") + 2)];
  // Three bytes in UTF-8, so the loop steps by the size of the block and run counts characters.
  const std::string block = "▀";
  std::size_t run = 0;
  for (std::size_t at = line.find(block); at != std::string::npos && line.compare(at, block.size(), block) == 0;
       at += block.size())
    ++run;
  EXPECT_GE(run, 25u) << s.Screen();
  s.SendKeys({"0"});
  ExpectCleanExit(s);
}

TEST(MainMenuE2E, StartupPictureWaitsForAnyKey) {
  TmuxSession s({MEMO_PROGRAM});
  const auto deadline = std::chrono::steady_clock::now() + e2e::kWait;
  while (!e2e::ShowsPicture(s) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(e2e::ShowsPicture(s)) << s.Screen();
  // The menu must not come by itself while no key is pressed.
  EXPECT_FALSE(s.WaitForText(kTitle, std::chrono::milliseconds(300)));
  // A function key serves as well as a character.
  s.SendKeys({"F5"});
  ASSERT_TRUE(s.WaitForText(kTitle));
  s.SendKeys({"0"});
  ExpectCleanExit(s);
}

TEST(MainMenuE2E, StartupPictureInDirectColourWhenTheTerminalAnnouncesIt) {
  TmuxSession s({"env", "COLORTERM=truecolor", MEMO_PROGRAM});
  const auto deadline = std::chrono::steady_clock::now() + e2e::kWait;
  while (!e2e::ShowsPicture(s) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(e2e::ShowsPicture(s)) << s.Screen();
  std::string picture;
  for (const std::string& line : s.Lines(true)) picture += line + "\n";
  // The sun at the top right, in a colour that 256 colours do not have (as a foreground or a
  // background: the forms of its cells decide).
  EXPECT_NE(picture.find("8;2;255;210;80m"), std::string::npos) << picture;
  EXPECT_EQ(picture.find("38;5;"), std::string::npos) << picture;
  s.SendKeys({"Space"});
  ASSERT_TRUE(s.WaitForText(kTitle));
  // Nothing of the picture stays behind the menu.
  std::string menu;
  for (const std::string& line : s.Lines(true)) menu += line + "\n";
  EXPECT_EQ(menu.find("38;2;"), std::string::npos) << menu;
  EXPECT_EQ(menu.find("48;2;"), std::string::npos) << menu;
  s.SendKeys({"0"});
  ExpectCleanExit(s);
}

TEST(MainMenuE2E, OtherKeysRingTheBellAndLeaveTheMenu) {
  TmuxSession s({MEMO_PROGRAM});
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  // Recording starts before the first key, so that no bell is missed.
  s.PipeOutput("out.bin");
  s.SendKeys({"x", "9", "F1"});
  s.SendKeys({"Up"});
  ASSERT_TRUE(s.WaitForText(kTitle));
  std::string out;
  // Three keys and the arrow make four bells. Up to 200 readings, 100 ms apart, give them about 20
  // seconds to arrive.
  for (int i = 0; i < 200 && std::count(out.begin(), out.end(), '\a') < 4; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    out = s.ReadFile("out.bin");
  }
  EXPECT_EQ(std::count(out.begin(), out.end(), '\a'), 4);
  EXPECT_TRUE(s.WaitForText("<8> Bedienungsanleitung"));
  // Still running after the refused keys; Escape then ends it just as 0 does.
  EXPECT_FALSE(s.WaitForExit(std::chrono::milliseconds(300)).has_value());
  s.SendKeys({"Escape"});
  ExpectCleanExit(s);
}

TEST(MainMenuE2E, MonoDrawsTheDoubleFrame) {
  TmuxSession s({MEMO_PROGRAM, "MONO"});
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  EXPECT_TRUE(s.WaitForText("╔"));
  EXPECT_TRUE(s.WaitForText("║  <1> Lernstoff eingeben"));
  EXPECT_TRUE(s.WaitForText("╚═"));
  s.SendKeys({"0"});
  ExpectCleanExit(s);
}

TEST(MainMenuE2E, AnsiIsRefusedAfterTwoLinesAndAKey) {
  TmuxSession s({MEMO_PROGRAM, "ANSI"});
  ASSERT_TRUE(s.WaitForText("Programm benötigt Grafikkarte MDA,CGA,EGA,VGA oder Herkules!"));
  ASSERT_TRUE(s.WaitForText("Bildschirmsteuerung über ANSI.SYS nicht möglich"));
  // The two messages stand in adjacent rows.
  EXPECT_EQ(RowOf(s, "Bildschirmsteuerung"), RowOf(s, "Programm benötigt") + 1);
  // The refusal waits for a key, so that the messages can be read.
  EXPECT_FALSE(s.WaitForExit(std::chrono::milliseconds(300)).has_value());
  s.SendKeys({"x"});
  ExpectCleanExit(s);
}

// A TERM that describes no terminal the program can drive: the refusal and a line naming
// TERM, as plain text that stays on the screen after the end.
TEST(MainMenuE2E, AnUnusableTermIsRefusedInPlainText) {
  struct Case {
    std::vector<std::string> command;
    std::string note;
  };
  const Case cases[] = {
      {{"env", "TERM=dumb", MEMO_PROGRAM}, "TERM=dumb ist nicht nutzbar"},
      {{"env", "TERM=memo-unknown", MEMO_PROGRAM}, "TERM=memo-unknown ist nicht nutzbar"},
      {{"env", "-u", "TERM", MEMO_PROGRAM}, "TERM ist nicht gesetzt"},
  };
  for (const Case& c : cases) {
    TmuxSession s(c.command);
    const std::string note = c.note + "; z. B.: export TERM=xterm-256color";
    ASSERT_TRUE(s.WaitForText(note)) << s.Screen();
    EXPECT_EQ(RowOf(s, note), RowOf(s, "Bildschirmsteuerung über ANSI.SYS nicht möglich") + 1);
    for (const std::string& line : s.Lines(true)) EXPECT_EQ(line.find("\x1b[3"), std::string::npos) << line;
    s.SendKeys({"x"});
    EXPECT_EQ(s.WaitForExit(), 0);
    EXPECT_TRUE(s.WaitForText("Programm benötigt Grafikkarte MDA,CGA,EGA,VGA oder Herkules!"))
        << "still seen";
  }
}

// An interactive shell with job control, its prompt on the terminal.
const std::vector<std::string> kShell = {"sh", "-c", "PS1='shell$ ' exec bash --norc --noprofile -i 2>&1"};

// The program started from that shell, up to its main menu.
testing::AssertionResult StartFromTheShell(TmuxSession& s) {
  if (testing::AssertionResult prompt = s.WaitForText("shell$"); !prompt) return prompt;
  s.SendText(MEMO_PROGRAM);
  s.SendKeys({"Enter"});
  return e2e::ReachMainMenu(s);
}

// A line feed from the shell starts the next line at its left end again: the terminal adds
// the carriage return as it did before the program. The line's text is not in the command.
void ExpectLinesStartAtTheLeft(TmuxSession& s, const std::string& first, const std::string& second) {
  s.SendText("printf 'eins\\n%s%s\\n' " + first + " " + second);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(first + second)) << s.Screen();
  const std::vector<std::string> lines = s.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.starts_with(first + second); }))
      << s.Screen();
}

// Ctrl-Z stops the program as in every full-screen program: the shell's prompt on the normal
// screen, and after fg the whole menu again, with keys read as before.
TEST(MainMenuE2E, CtrlZSuspendsAndFgResumes) {
  TmuxSession s(kShell);
  ASSERT_TRUE(StartFromTheShell(s));
  s.SendKeys({"C-z"});
  ASSERT_TRUE(s.WaitForText("Stopped")) << s.Screen();
  EXPECT_TRUE(s.WaitForFormat("#{alternate_on}", "0"));
  EXPECT_TRUE(s.WaitForFormat("#{cursor_flag}", "1")) << "cursor shown";
  ExpectLinesStartAtTheLeft(s, "ge", "stoppt");
  s.SendText("fg");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("<0> Programm beenden")) << s.Screen();
  EXPECT_TRUE(s.WaitForText(e2e::kFreshStatus));
  EXPECT_EQ(RowOf(s, "<0> Programm beenden"), RowOf(s, "<1> Lernstoff eingeben") + 8) << s.Screen();
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("shell$")) << s.Screen();
  ExpectLinesStartAtTheLeft(s, "be", "endet");
  s.SendText("exit");
  s.SendKeys({"Enter"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

// Without an alternate screen (vt100 here) the shell that takes over at a stop goes on in the
// last row, as after the end, and not over the menu where the cursor was parked.
TEST(MainMenuE2E, CtrlZWithoutAlternateScreenLeavesTheShellTheLastRow) {
  TmuxSession s(kShell, "vt100");
  ASSERT_TRUE(StartFromTheShell(s));
  s.SendKeys({"C-z"});
  ASSERT_TRUE(s.WaitForText("Stopped")) << s.Screen();
  EXPECT_GT(RowOf(s, "Stopped"), RowOf(s, "<0> Programm beenden")) << s.Screen();
  s.SendText("fg");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(e2e::kFreshStatus)) << s.Screen();
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("shell$")) << s.Screen();
  s.SendText("exit");
  s.SendKeys({"Enter"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

TEST(MainMenuE2E, DiagnosticModeListsTheModulesAndWaits) {
  // Lower case here and upper case in the tests below: both spellings must work.
  TmuxSession s({MEMO_PROGRAM, "/diag"});
  const char* modules[] = {"KONSOL   Version 2.30 vom 04.01.1999", "WERTE     Version 2.30 vom 04.01.1999",
                           "VORLAGE2  Version 2.30 vom 04.01.1999", "ABLAGE   Version 2.30 vom 04.01.1999",
                           "MONITOR  Version 2.30 vom 04.01.1999", "LESER Version 2.30 vom 04.01.1999"};
  // LESER is the last module listed, so once it shows, the five rows above it can be checked too.
  ASSERT_TRUE(s.WaitForText(std::string("USE MODUL:") + modules[5]));
  // The array holds the expected order, and entry i must stand in row i.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RowOf(s, std::string("USE MODUL:") + modules[i]), i) << s.Screen();
  EXPECT_FALSE(s.WaitForExit(std::chrono::milliseconds(300)).has_value());
  s.SendKeys({"Enter"});
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"0"});
  ExpectCleanExit(s);
}

TEST(MainMenuE2E, EscapeAtTheDiagnosticPauseEnds) {
  TmuxSession s({MEMO_PROGRAM, "/DIAG"});
  ASSERT_TRUE(s.WaitForText("USE MODUL:LESER"));
  // Ends the program from the pause, without the main menu.
  s.SendKeys({"Escape"});
  ExpectCleanExit(s);
}

// The pause comes before the full screen, and a paste there is text all the same.
TEST(MainMenuE2E, PastedEscapeAtTheDiagnosticPauseIsNoKey) {
  TmuxSession s({MEMO_PROGRAM, "/DIAG"});
  ASSERT_TRUE(s.WaitForText("USE MODUL:LESER"));
  // The same byte as the Escape key, but sent as a paste; only the typed key below may end the
  // program.
  s.Paste("\x1b");
  EXPECT_FALSE(s.WaitForExit(std::chrono::milliseconds(500)).has_value());
  s.SendKeys({"Escape"});
  ExpectCleanExit(s);
}

// Without BITMAP.PSC the PostScript hardcopy fails: runtime error 2 and its report.
TEST(MainMenuE2E, RuntimeErrorReportWaitsForEscapeAndEndsWithZero) {
  TmuxSession s({MEMO_PROGRAM, "/DIAG"});
  ASSERT_TRUE(s.WaitForText("USE MODUL:LESER"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  // Alt+F10 asks for the PostScript hardcopy, and this test writes no BITMAP.PSC into the
  // directory.
  s.SendKeys({"M-F10"});
  ASSERT_TRUE(s.WaitForText("Bitte [ESC] drücken")) << s.Screen();
  // The prompt has been seen, so one reading of the screen serves all four rows.
  const std::vector<std::string> lines = s.Lines();
  EXPECT_EQ(lines[0].rfind("Programmabbruch durch Fehler.", 0), 0u) << s.Screen();
  EXPECT_EQ(lines[1].rfind("Fehlernummer : 2", 0), 0u) << s.Screen();
  // Only the label is compared, not the address behind it.
  EXPECT_EQ(lines[2].rfind("Fehleradresse: ", 0), 0u) << s.Screen();
  EXPECT_EQ(lines[3].rfind("Erklärung    : Keine Klartextfehlermeldung.", 0), 0u) << s.Screen();
  // Other keys must not close the report; it waits for Escape.
  s.SendKeys({"Enter", "x"});
  EXPECT_FALSE(s.WaitForExit(std::chrono::milliseconds(300)).has_value());
  s.SendKeys({"Escape"});
  ExpectCleanExit(s);
  // The report belongs on the screen, and nothing may go to standard error.
  EXPECT_EQ(s.ReadFile("stderr.txt"), "");
}
