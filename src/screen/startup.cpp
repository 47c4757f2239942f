/*
 * Keeps a list of start routines and runs them in the order they were registered. RegisterKonsol
 * has to come first, because it empties that list and sets the diagnostic flag RegisterModule
 * reads. StartModules then stores the program name and calls the routines; StartKonsol fills the
 * shared state with name and dates and settles the display mode, which StartMonitor checks
 * afterwards. The getters at the end only read that state.
 */
#include "screen/startup.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/colour_file.h"
#include "screen/end_report.h"
#include "screen/hardcopy.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/text.h"

using namespace platform::literals;

namespace screen {

namespace {
constexpr std::size_t kMaxRoutines = 30;
constexpr std::size_t kMaxProgramName = 60;

struct StartupState {
  std::vector<StartRoutine> routines;
  std::string programName;
  std::string dateShort, dateLong;
  std::int16_t currentYear = 0;
  bool initComplete = false;
};
StartupState state;

// Only the parameter is upper-cased, so option must be passed in upper case; the whole parameter
// has to match.
bool HasParameter(std::string_view option) {
  for (const std::string& parameter : platform::Parameters())
    if (UpperText(parameter) == option) return true;
  return false;
}

// The last "/NAME:" wins over the name from StartModules: "/name:kurs" gives "KURS". With nothing
// after the colon the name becomes empty and falls back to "KONSOL".
void TakeNameOption() {
  constexpr std::string_view kName = "/NAME:";
  for (const std::string& parameter : platform::Parameters()) {
    const std::string upper = UpperText(parameter);
    if (upper.compare(0, kName.size(), kName) == 0)
      state.programName = upper.substr(kName.size(), kMaxProgramName);
  }
  if (state.programName.empty()) state.programName = "KONSOL";
}

void BuildDates() {
  const platform::DateTime today = platform::Now();
  const std::string day = ZeroPad(today.day, 2);
  const std::string month = ZeroPad(today.month, 2);
  const std::string year = ZeroPad(today.year, 4);
  // 5 March 1999 gives "05.03.99" here and "05.03.1999" in the long form.
  state.dateShort = day + "." + month + "." + year.substr(year.size() - 2);
  state.dateLong = day + "." + month + "." + year;
  state.currentYear = static_cast<std::int16_t>(today.year);
}

void ChooseDisplayAutomatically() {
  KonsolState& k = Konsol();
  k.DisplayMode = ModeAnsi;
  k.UseColour = 1;
  // Returns with ANSI and colour still set, without asking for the video mode or hiding the
  // cursor.
  if (NonStandardBios()) return;
  const int mode = platform::GetVideoMode();
  if (mode == 2 || mode == 3) {
    k.DisplayMode = ModeColour;
    k.UseColour = 1;
  } else if (mode == 7) {
    k.DisplayMode = ModeMono;
    k.UseColour = 0;
  }
  HideCursor();
}

struct DisplayOption {
  std::string_view name;
  std::int16_t mode;  // -1: the display mode stays
  std::int16_t useColour;
};
constexpr DisplayOption kDisplayOptions[] = {
    {"ANSI", ModeAnsi, 1},  {"BW80", ModeMono, 0}, {"MO80", ModeMono, 0}, {"CO80", ModeColour, 1},
    {"WIN", ModeAnsi, 0},   {"COLOR", -1, 1},      {"MONO", -1, 0},
};

// Later parameters override earlier ones, and one leading slash is optional: "CO80 /MONO" ends in
// ModeColour with UseColour 0.
void ApplyDisplayOptions() {
  KonsolState& k = Konsol();
  for (const std::string& parameter : platform::Parameters()) {
    std::string upper = UpperText(parameter);
    if (!upper.empty() && upper[0] == '/') upper.erase(0, 1);
    for (const DisplayOption& option : kDisplayOptions) {
      if (upper != option.name) continue;
      if (option.mode >= 0) k.DisplayMode = option.mode;
      k.UseColour = option.useColour;
    }
  }
}

// DOS keeps eight characters of a file name, so a longer program name finds its file cut.
std::string ColourFileName(std::string_view programName) {
  constexpr std::int16_t kDosNameLength = 8;
  // "VOKABELTRAINER" gives "VOKABELT.VID"; a shorter name stays whole.
  return LeftPart(programName, kDosNameLength) + ".VID";
}

// The order matters: options must follow the automatic choice to override it, and the name must be
// final before the colour file is looked up.
void StartKonsol() {
  InstallEndHandler();
  TakeNameOption();
  BuildDates();
  ChooseDisplayAutomatically();
  ApplyDisplayOptions();
  BindScreen();
  KonsolState& k = Konsol();
  k.ColourSlots = BuiltInColourSlots();
  LoadColourFile(ColourFileName(state.programName));
  if (k.DisplayMode == ModeAnsi) platform::WriteStdout("\x1b[0m");
  k.WindowScheme = 0;
  ClearScreen();
  SetCursor(0, 0);
  SelectColour(9);
  SetEditColours(14, 15, 9);
  state.initComplete = true;
}

// Ends the program with code 0 after a key when the mode is still ANSI, which the options "ANSI"
// and "WIN" also bring about.
void StartMonitor() {
  if (Konsol().DisplayMode != ModeAnsi) return;

  RestoreScreen();
  ConsoleWrite("Programm benötigt Grafikkarte MDA,CGA,EGA,VGA oder Herkules!"_cp);
  ConsoleNewLine();
  ConsoleWrite("Bildschirmsteuerung über ANSI.SYS nicht möglich"_cp);
  ConsoleNewLine();
  // Beyond the PC: where the terminal is the cause, one more line says how to mend it.
  if (const std::string note = platform::Term().Note(); !note.empty()) {
    ConsoleWrite(note);
    ConsoleNewLine();
  }
  WaitKey();
  platform::Halt(0);
}
}  // namespace

void NoStartRoutine() {}

void RegisterModule(StartRoutine startRoutine, std::string_view versionLine) {
  if (Konsol().DiagnosticMode) {
    ConsoleWrite("USE MODUL:");
    ConsoleWrite(versionLine);
    ConsoleNewLine();
  }
  // A routine beyond the thirtieth is dropped without a message, though its version line was
  // already shown in diagnostic mode.
  if (startRoutine != NoStartRoutine && state.routines.size() < kMaxRoutines)
    state.routines.push_back(startRoutine);
}

void RegisterKonsol() {
  KonsolState& k = Konsol();
  k.HardcopyCounter = 1;
  k.dumpHook = Hardcopy;
  // Set before the RegisterModule call below, so that KONSOL's own version line appears too.
  k.DiagnosticMode = HasParameter("/DIAG");
  state.routines.clear();
  RegisterModule(StartKonsol, kKonsolVersion);
}

void RegisterMonitor() { RegisterModule(StartMonitor, kMonitorVersion); }

void StartModules(std::string_view name, std::string_view text) {
  if (Konsol().DiagnosticMode) {
    ConsoleNewLine();
    ConsoleWrite(text);
    ConsoleNewLine();
    if (ReadKeyIsEscape()) {
      ConsoleNewLine();
      platform::Halt(0);
    }
  }
  // Must precede the loop, since TakeNameOption uses this name as its default.
  state.programName = std::string(name.substr(0, kMaxProgramName));
  // A routine must not register another one: growing the vector would invalidate this loop.
  for (const StartRoutine routine : state.routines) routine();
}

int RegisteredRoutines() { return static_cast<int>(state.routines.size()); }

std::string ProgramName() { return state.programName; }
std::string DateShort() { return state.dateShort; }
std::string DateLong() { return state.dateLong; }
std::int16_t CurrentYear() { return state.currentYear; }
bool InitComplete() { return state.initComplete; }

// Leaves the Konsol() settings as they are.
void ResetStartup() { state = StartupState{}; }

}  // namespace screen
