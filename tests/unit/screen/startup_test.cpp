/*
 * Exercises the program's start and end on a headless terminal: modules are registered and
 * started, display options, clock, name and colour file are applied, and errors are turned into a
 * report. Most tests call BootWith, script keys, run StartModules and then read the machine's
 * state, the screen cells or the raw output. Keys must be queued before the call that reads them,
 * because nothing can be typed while it waits. The end tests then push an exit state through
 * RunExitChain, or a whole program function through RunToEnd.
 */
#include "screen/startup.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/program_run.h"
#include "screen/end_report.h"
#include "support/harness.h"

using namespace harness;
using namespace screen;

namespace {

// Shared by all tests in the process, so a test that checks the count sets it to 0 just before
// StartModules.
int startsRun = 0;
void CountingStart() { ++startsRun; }

// Boots a bare machine with parameters and registers KONSOL, as the program's modules do.
platform::HeadlessTerminal& BootWith(std::vector<std::string> parameters,
                           platform::TerminalKind kind = platform::TerminalKind::Colour) {
  // The order matters: parameters must be in place before RegisterKonsol, because in diagnostic
  // mode a module's line is written while it registers, and KONSOL's is expected first.
  auto& term = BootBare(kind);
  ResetStartup();
  platform::TheMachine().parameters = std::move(parameters);
  RegisterKonsol();
  return term;
}

// Slot 9 gets foreground 14 where the built-in table has 0, so that one value tells a loaded file
// from the fallback. A smaller tableBytes cuts the table short behind an intact header.
std::string ColourFile(std::size_t tableBytes, const std::string& header = std::string(kColourFileHeader)) {
  ColourSlotTable table = BuiltInColourSlots();
  table[9].ColourFg = 14;
  table[9].ColourBg = 1;
  return header + ColourSlotsToBytes(table).substr(0, tableBytes);
}

}  // namespace


TEST(Registry, DiagnosticModeListsModulesThenWaits) {
  auto& term = BootWith({"/diag"});
  RegisterModule(CountingStart, "WERTE     Version 2.30 vom 04.01.1999");
  RegisterModule(NoStartRoutine, "ABLAGE   Version 2.30 vom 04.01.1999");
  EXPECT_EQ(term.Output(),
            "USE MODUL:KONSOL   Version 2.30 vom 04.01.1999\r\n"
            "USE MODUL:WERTE     Version 2.30 vom 04.01.1999\r\n"
            "USE MODUL:ABLAGE   Version 2.30 vom 04.01.1999\r\n");
  // KONSOL and CountingStart make 2; NoStartRoutine gets its line in the list but adds no routine.
  EXPECT_EQ(RegisteredRoutines(), 2);  // the placeholder is not stored
  term.ClearOutput();
  startsRun = 0;
  Keys("\x1b");
  try {
    StartModules("", "");
    FAIL() << "ESC at the pause ends the program";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
  EXPECT_EQ(term.Output(), "\r\n\r\n\r\n");
  // The pause comes before the first start routine, so ESC there leaves the count at 0.
  EXPECT_EQ(startsRun, 0);
}

TEST(Registry, RunsStartRoutinesInOrderAfterAnyKeyAtThePause) {
  BootWith({"/DIAG"});
  RegisterModule(CountingStart, "X");
  startsRun = 0;
  // Any key but ESC lets the start go on; "/DIAG" here and "/diag" above show that case does not
  // matter.
  Keys("x");
  StartModules("", "");
  EXPECT_EQ(startsRun, 1);
  EXPECT_TRUE(InitComplete());
  EXPECT_EQ(Konsol().DisplayMode, ModeColour);
}

TEST(Registry, WithoutDiagnosticModeNothingIsListed) {
  auto& term = BootWith({});
  RegisterModule(CountingStart, "X");
  EXPECT_EQ(term.Output(), "");
}

struct OptionCase {
  std::vector<std::string> parameters;
  platform::TerminalKind terminal;
  std::int16_t mode, useColour;
};

TEST(Start, DisplayOptionsInParameterOrderOverTheAutomaticChoice) {
  using platform::TerminalKind;
  // Mode and colour are separate results. After CO80, a later MONO only switches colour off,
  // giving ModeColour with 0, while MONO followed by COLOR ends with 1. The last row holds near
  // misses that must change nothing: a recognised /DIAGX would also stop at the pause, for which
  // no key is scripted.
  const OptionCase cases[] = {
      {{}, TerminalKind::Colour, ModeColour, 1},
      {{}, TerminalKind::Mono, ModeMono, 0},
      {{}, TerminalKind::None, ModeAnsi, 1},
      {{"mo80"}, TerminalKind::Colour, ModeMono, 0},
      {{"BW80"}, TerminalKind::Colour, ModeMono, 0},
      {{"/CO80"}, TerminalKind::Mono, ModeColour, 1},
      {{"CO80", "MONO"}, TerminalKind::Colour, ModeColour, 0},
      {{"MONO", "COLOR"}, TerminalKind::Colour, ModeColour, 1},
      {{"WIN"}, TerminalKind::Colour, ModeAnsi, 0},
      {{"ANSI"}, TerminalKind::Colour, ModeAnsi, 1},
      {{"ANSI", "co80"}, TerminalKind::Colour, ModeColour, 1},
      {{"COLOUR", "MONO80", "/DIAGX"}, TerminalKind::Colour, ModeColour, 1},
  };
  for (const OptionCase& c : cases) {
    std::string what;
    for (const std::string& p : c.parameters) what += p + " ";
    SCOPED_TRACE(what);
    BootWith(c.parameters, c.terminal);
    StartModules("", "");
    EXPECT_EQ(Konsol().DisplayMode, c.mode);
    EXPECT_EQ(Konsol().UseColour, c.useColour);
  }
}

TEST(Start, ColourTerminalHidesCursorAndClearsInGreen) {
  BootWith({});
  StartModules("", "");
  EXPECT_EQ(platform::GetCursorShape(), platform::kCursorHidden);
  EXPECT_EQ(ProgramName(), "KONSOL");
  // An attribute is foreground + 16 * background, so the cleared screen holds 15 + 32 = 47, while
  // the colour selected for later output is already 0 + 112 = 112.
  EXPECT_EQ(CellAttr(12, 40), 15 + 16 * 2);
  EXPECT_EQ(Konsol().CurrentAttr, 0 + 16 * 7);  // slot 9 selected
  EXPECT_EQ(Konsol().editFieldSlot, 14);
  EXPECT_TRUE(Terminal().Attached());
}

TEST(Start, DatesFromTheClock) {
  BootWith({});
  // Fixed before the start; a one-digit day and month show the zero padding in both date forms.
  platform::FixClock({1999, 3, 5});
  StartModules("", "");
  EXPECT_EQ(DateShort(), "05.03.99");
  EXPECT_EQ(DateLong(), "05.03.1999");
  EXPECT_EQ(CurrentYear(), 1999);
}

TEST(Start, NameOptionNamesTheColourFile) {
  struct NameCase {
    const char* option;
    const char* programName;
    const char* file;
  };
  // The name is upper-cased and kept whole, but the file name takes only its first 8 characters:
  // LERNPROGRAMM has 12 and looks for LERNPROG.VID.
  const NameCase cases[] = {
      {"/name:lern", "LERN", "LERN.VID"},
      {"/name:vokabeln", "VOKABELN", "VOKABELN.VID"},
      {"/NAME:Lernprogramm", "LERNPROGRAMM", "LERNPROG.VID"},
  };
  for (const NameCase& c : cases) {
    // A new directory for each case keeps one case's file from being found by the next; it must
    // exist before StartModules looks for the file.
    ScopedTempDir dir;
    dir.WriteFile(c.file, ColourFile(1495));
    BootWith({c.option});
    StartModules("", "");
    EXPECT_EQ(ProgramName(), c.programName);
    EXPECT_EQ(Konsol().ColourSlots[9].ColourFg, 14) << c.option;
  }
}

struct ColourFileCase {
  const char* what;
  std::string bytes;
  bool loaded;
};

TEST(Start, ColourFileIsTakenOnlyWhenComplete) {
  const ColourFileCase cases[] = {
      {"full file", ColourFile(1495), true},
      {"full file with trailing bytes", ColourFile(1495) + "xyz", true},
      {"short table", ColourFile(1000), false},
      {"header only", ColourFile(0), false},
      {"wrong header", ColourFile(1495, "Ravu KONSOL Bildschirmfarbe \x1a"), false},
      {"short header", "Ravu", false},
  };
  for (const ColourFileCase& c : cases) {
    ScopedTempDir dir;
    // Written in lower case although the default program name is KONSOL, so the loaded cases also
    // need the lookup to find the file whatever its case.
    dir.WriteFile("konsol.vid", c.bytes);
    BootWith({});
    StartModules("", "");
    EXPECT_EQ(Konsol().ColourSlots[9].ColourFg, c.loaded ? 14 : 0) << c.what;
    // Holds for loaded and rejected files alike, since the test file differs from the built-in
    // table only in slot 9.
    EXPECT_EQ(CellAttr(0, 0), 15 + 16 * 2) << c.what;
  }
  ScopedTempDir empty;
  BootWith({});
  StartModules("", "");
  EXPECT_EQ(Konsol().ColourSlots[9].ColourFg, 0) << "missing file";
}

TEST(Monitor, RefusesTheAnsiModeWithTwoLinesAndAKey) {
  auto& term = BootWith({"ANSI"});
  // Registered after KONSOL, so its check runs once the display mode has been chosen.
  RegisterMonitor();
  Keys("x");
  try {
    StartModules("", "");
    FAIL() << "the program must end";
  } catch (const platform::ProgramEnd& end) {
    EXPECT_EQ(end.code, 0);
  }
  const std::string out = term.Output();
  EXPECT_NE(out.find("\x1b[0m\x1b[2J"), std::string::npos);
  // The suffix applies to the joined literal, so both lines are converted to the terminal's code
  // page before the search.
  EXPECT_NE(out.find("Programm benötigt Grafikkarte MDA,CGA,EGA,VGA oder Herkules!\r\n"
                     "Bildschirmsteuerung über ANSI.SYS nicht möglich\r\n"_cp.str()),
            std::string::npos);
  EXPECT_EQ(term.KeysLeft(), 0u);
  EXPECT_FALSE(term.Attached());
}

TEST(Monitor, TheTerminalsNoteFollowsTheRefusal) {
  auto& term = BootWith({"ANSI"});
  term.SetNote("TERM=dumb ist nicht nutzbar");
  RegisterMonitor();
  Keys("x");
  EXPECT_THROW(StartModules("", ""), platform::ProgramEnd);
  EXPECT_NE(term.Output().find("Bildschirmsteuerung über ANSI.SYS nicht möglich\r\n"
                               "TERM=dumb ist nicht nutzbar\r\n"_cp.str()),
            std::string::npos);
}

TEST(Monitor, DirectModesPass) {
  BootWith({});
  RegisterMonitor();
  StartModules("", "");
  EXPECT_EQ(Konsol().DisplayMode, ModeColour);
}

TEST(EndReport, RuntimeErrorShowsReportUntilEscape) {
  BootWith({});
  StartModules("", "");
  // Enter and "a" leave the report standing and only ESC ends it; the check for no keys left
  // proves that all three were read.
  Keys("\r" "a" "\x1b");
  const int code = platform::RunExitChain({203, true, 4660, 22});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
  // The report was cleared away by the restore; its lines went through the console channel.
  EXPECT_EQ(CellAttr(0, 0), 7);
}

TEST(EndReport, ReportLines) {
  BootWith({});
  StartModules("", "");
  Konsol().dumpHook = nullptr;
  BeginHiddenPage();  // the error came in the middle of an update: the report is still seen
  Keys("\r");  // not ESC: the report stays, and the script runs out while it waits
  EXPECT_THROW(platform::RunExitChain({2, true, 1, 2}), platform::ScriptExhausted);
  EXPECT_EQ(Text(0, 0, 29), "Programmabbruch durch Fehler.");
  EXPECT_EQ(Text(1, 0, 16), "Fehlernummer : 2");
  EXPECT_EQ(Text(2, 0, 18), "Fehleradresse: 1:2");
  EXPECT_EQ(Text(3, 0, 43), "Erklärung    : Keine Klartextfehlermeldung."_cp.str());
  EXPECT_EQ(Text(4, 0, 19), "Bitte [ESC] drücken"_cp.str());
  EXPECT_EQ(CellAttr(0, 0), 15);
}

// The program as main runs it: memory runs out after the start.
void StartThenRunOutOfMemory() {
  // The start has to come first: an error before it ends with the runtime's message alone and no
  // report.
  StartModules("", "");
  throw std::bad_alloc();
}

TEST(EndReport, MemoryExhaustedIsRuntimeError203WithItsReport) {
  BootWith({});
  Keys("\r");  // not ESC: the script runs out while the report waits, and the report stays
  // RunToEnd returns even though the script runs out, whereas RunExitChain lets ScriptExhausted
  // through to the caller.
  platform::RunToEnd(StartThenRunOutOfMemory);
  EXPECT_EQ(Text(1, 0, 18), "Fehlernummer : 203");
  EXPECT_EQ(Text(3, 0, 62), "Erklärung    : Nicht genug Speicher frei. Heap overflow error."_cp.str());

  BootWith({});
  Keys("\x1b");
  const platform::ExitState end = platform::RunToEnd(StartThenRunOutOfMemory);
  EXPECT_EQ(end.code, 0);
  // Once the report has been acknowledged, the code is 0 and the runtime adds no message of its
  // own.
  EXPECT_EQ(platform::RuntimeErrorMessage(end), "");
  EXPECT_EQ(CellAttr(0, 0), 7);
}

// A hardcopy on the report screen that fails (no BITMAP.PSC) is a runtime error of its own.
void StartThenFailWithFailingDump() {
  StartModules("", "");
  Konsol().DiagnosticMode = true;
  // Alt+F10 on the report for error 100 calls this hook, which raises error 2 while the first
  // error is still being handled.
  Konsol().dumpHook = [](int) { platform::RunError(2); };
  platform::RunError(100);
}

TEST(EndReport, RuntimeErrorOnTheReportScreenEndsThroughTheRuntime) {
  BootWith({});
  Keys(Ext(key::kAltF10));
  const platform::ExitState end = platform::RunToEnd(StartThenFailWithFailingDump);
  // The second error replaces the first, so 2 comes out and not 100; with no exit handler left, it
  // cannot open another report.
  EXPECT_EQ(end.code, 2);
  EXPECT_EQ(platform::RuntimeErrorMessage(end), "Runtime error 2 at 0000:0000.");
  EXPECT_EQ(platform::GetExitHandler(), nullptr);
}

TEST(EndReport, ErrorBeforeTheStartHasOnlyTheRuntimeMessage) {
  BootWith({});
  const platform::ExitState end = platform::RunToEnd([] { platform::RunError(204); });
  EXPECT_EQ(end.code, 204);
  EXPECT_EQ(platform::RuntimeErrorMessage(end), "Runtime error 204 at 0000:0000.");
  EXPECT_EQ(Terminal().Output(), "");
  // The second member marks a runtime error; without it even a non-zero code yields no message.
  EXPECT_EQ(platform::RuntimeErrorMessage({3, false, 0, 0}), "");  // the program's own end
}

TEST(EndReport, NormalEndRestoresTheScreenOnlyAfterStart) {
  BootWith({});
  EXPECT_EQ(platform::RunExitChain({0, false, 0, 0}), 0);  // nothing installed yet
  StartModules("", "");
  EXPECT_EQ(platform::RunExitChain({0, false, 0, 0}), 0);
  // Attribute 7 and the visible cursor shape show the restore, as the start had cleared to 47 and
  // hidden the cursor.
  EXPECT_EQ(CellAttr(10, 10), 7);
  EXPECT_EQ(platform::GetCursorShape(), 0x0B0C);
  InstallEndHandler();
  EXPECT_EQ(platform::RunExitChain({3, false, 0, 0}), 3);  // own non-zero end: left alone
}
