/*
 * Turns an error number into German text and shows it on a cleared screen. OwnMessage looks up the
 * fixed texts, ProgramFunctionMessage falls back to a general one with the number in it, and
 * ProgramFunctionError adds heading and key prompt. A "\" inside the texts separates the lines of
 * the box.
 */
#include "vars/program_errors.h"

#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/konsol.h"
#include "screen/numbers.h"

using namespace platform::literals;

namespace vars {

namespace {

// The message lines of a number with a message of its own; empty for the others.
std::string OwnMessage(std::int16_t number) {
  switch (number) {
    case 27: return "Programmfunktion abgebrochen\\durch ESC oder Fehleingabe.";
    // Texts with umlauts or "ß" carry the _cp literal for the console's character set; plain ASCII
    // texts do without it. A new message needs the same distinction.
    case -1: return "Datensatz nicht eingefügt!\\Datei ist voll."_cp;
    case -2: return "Datensatz nicht gefunden!\\Satz nicht vorhanden.";
    case -4: return "Dateizeiger undefiniert!\\Zugriff nicht möglich."_cp;
    case -5: return "Datensatz nicht gefunden!\\Dateiende erreicht.";
    case -8: return "Datensatz nicht gefunden!\\Die Datei ist leer.";
    case -9:
      return "Fehler beim Schließen der Datei!\\Datei nicht vorhanden!\\Vermutlich falsche Diskette.\\"_cp;
    case -10: return "Fehler beim Dateizugriff!\\Datei nicht vorhanden!\\Vermutlich falsche Diskette.\\";
    case -11: return "Fehler beim Öffnen der Datei!\\Ungültiges Dateiformat!\\"_cp;
    case -12: return "Hinweis:\\Fehlende Datei wurde neu erzeugt!\\";
    case -14: return "Fehler beim Dateizugriff.\\Ungültige Satznummer.\\"_cp;
    case -15: return "Ungültiger Zugriff:\\Datei ist nicht offen.\\"_cp;
    case -16: return "Ungültiger Zugriff:\\Datei ist bereits offen.\\"_cp;
    case -17: return "Fehler beim Dateizugriff:\\Schreibfehler in Datei.\\";
    case -18: return "Fehler beim Dateizugriff:\\Lesefehler in Datei.\\";
    case -19: return "Fehler beim schließen der Datei.\\"_cp;
    case -20: return "Fehler beim Dateizugriff:\\Datei nicht vorhanden.\\";
    case -21: return "Fehler beim Dateizugriff:\\Index zerstört!\\"_cp;
    case -30: return "Warnung beim Öffnen der Datei:\\Feldnamen weichen ab.\\"_cp;
    case -31: return "Fehler beim Öffnen der Datei:\\Abweichende Feldtypen.\\"_cp;
    case -32: return "Fehler beim Öffnen der Datei:\\Abweichende Satzlänge.\\"_cp;
    case -99: return "Not implemented:\\Die gewünschte Funktion kann\\nicht/nicht so ausgeführt werden.\\"_cp;
    // The empty string is the signal for "no message of its own", so a case must not return one.
    // Numbers in the gaps, such as -3 or -13, end here too.
    default: return "";
  }
}

}  // namespace

std::string ProgramFunctionMessage(std::int16_t number) {
  if (std::string message = OwnMessage(number); !message.empty()) return message;
  return "Ein nicht näher definierter\\Fehler Nr. "_cp.str() + screen::IntToText(number) +
         "ist aufgetreten!\\";
}

void ProgramFunctionError(std::int16_t number) {
  // Leaving before the first ClearScreen keeps the caller's picture intact when there is no error.
  if (number == 0) return;
  screen::ClearScreen();
  screen::MessageBox(
      "Fehlermeldung:\\" + ProgramFunctionMessage(number) + "\\Bitte Taste drücken!\\"_cp.str(), 0, 0);
  screen::WaitKey();
  // The screen is left empty, not restored, so a caller that had something on it must draw it
  // again.
  screen::ClearScreen();
}

}  // namespace vars
