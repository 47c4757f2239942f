/*
 * Shows a runtime error on a cleared screen, waits for ESC and then lets the program end as if
 * without error. InstallEndHandler has to run first: it puts EndOfProgram in front and keeps the
 * earlier handler, which EndOfProgram puts back before it does anything else. The exit state
 * decides between a plain clean-up, no action and the full report.
 */
#include "screen/end_report.h"

#include <string>

#include "platform/cp437.h"
#include "screen/konsol.h"
#include "screen/startup.h"

using namespace platform::literals;

namespace screen {

namespace {
platform::ExitHandler previousHandler = nullptr;

std::string Explanation(int number) {
  switch (number) {
    case 4: return "Zu viele Dateien (in CONFIG.SYS wird FILES=20 benötigt)."_cp;
    case 5: return "Dateizugriff gesperrt (Mehrplatzbetrieb nicht zulässig)."_cp;
    case 100: return "Lesefehler auf Festplatte."_cp;
    case 101:
    case 154: return "Schreibfehler auf Festplatte."_cp;
    case 150: return "Festplatte darf nicht Schreibgeschützt sein."_cp;
    case 152: return "Festplatte nicht betriebsbereit."_cp;
    case 156:
    case 157:
    case 158: return "Störung beim Festplattenzugriff."_cp;
    case 202: return "Nicht genug Speicher frei. Stack overflow error."_cp;
    case 203: return "Nicht genug Speicher frei. Heap overflow error."_cp;
    default: return "Keine Klartextfehlermeldung."_cp;
  }
}

// Goes through the console channel, so the lines follow each other from the cursor that
// ClearScreenColours has put at the top left.
void ReportLine(std::string_view text) {
  ConsoleWrite(text);
  ConsoleNewLine();
}

void ShowReport(const platform::ExitState& state) {
  // An error in the middle of a hidden-page update must not hide the report.
  Konsol().hiddenPage = false;
  ClearScreenColours(15, 0);
  ReportLine("Programmabbruch durch Fehler.");
  ReportLine("Fehlernummer : " + std::to_string(state.code));
  ReportLine("Fehleradresse: " + std::to_string(state.segment) + ":" + std::to_string(state.offset));
  ReportLine("Erklärung    : "_cp.str() + Explanation(state.code));
  ReportLine("Bitte [ESC] drücken"_cp);
  while (!ReadKeyIsEscape()) {
  }
}
}  // namespace

// Meant to be called once: a second call would record EndOfProgram as its own predecessor.
void InstallEndHandler() {
  previousHandler = platform::GetExitHandler();
  platform::SetExitHandler(EndOfProgram);
}

void EndOfProgram(platform::ExitState& state) {
  platform::SetExitHandler(previousHandler);
  if (state.code == 0) {
    if (InitComplete()) RestoreScreen();
    return;
  }
  // A non-zero code without an error address is an exit code the program chose itself, so it
  // passes on unchanged and the screen is left alone.
  if (!state.hasErrorAddress) return;
  ShowReport(state);
  RestoreScreen();
  // The error has been shown and confirmed, so both fields are cleared and later handlers see a
  // normal end.
  state.code = 0;
  state.hasErrorAddress = false;
}

}  // namespace screen
