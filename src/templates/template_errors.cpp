// The template window's own report of a recorded error: a German message box.
#include <string>

#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/konsol.h"
#include "templates/template_window.h"
#include "vars/program_errors.h"

using namespace platform::literals;

namespace templates {

namespace {
// The message of a template error code, "#" where the detail goes; empty when it has none.
std::string MessageFor(int code) {
  switch (code) {
    case kTooManyLines: return "Zu viele Zeilen\\in der Maske!\\";
    case kTooManyFields: return "Zu viele Felder\\in der Maske!\\";
    case kBadSequence: return "Ungültige Steuersequenz\\'#'\\"_cp;
    case kBadColour: return "Ungültige Farbnummer\\'#'\\"_cp;
    case kBadEditColour: return "Ungültige Editorfarbe\\'#'\\"_cp;
    case kUnknownVariable: return "Variable nicht definiert\\'#'\\";
    case kBadIndex: return "Ungültiger Variablenindex\\'#'\\"_cp;
    case kIndexOutOfRange: return "Index außerhalb Bereich\\'#'\\"_cp;
    case kBadWidth: return "Ungültige Breitenangabe\\'#'\\"_cp;
    case kTooWide: return "Fenster zu Breit (#)\\";
    case kTooHigh: return "Fenster zu Hoch (#)\\";
    case kBadFieldNumber: return "Ungültige Feldnummer (#)\\"_cp;
    case kNotEditable: return "Feld nicht editierbar (#)\\";
    case kNoEditableField: return "Maske nicht editierbar!\\";
    case kFileNotFound: return "Datei nicht gefunden!\\'#'\\";
    case kReadError: return "Lesefehler in Datei!\\'#'\\";
    default: return "";
  }
}
}  // namespace

void TemplateWindow::ShowError() {
  if (Status >= 0) return;
  std::string message = MessageFor(Status);
  if (message.empty()) {  // codes without a message of their own
    vars::ProgramFunctionError(Status);
    return;
  }
  if (const std::size_t mark = message.find('#'); mark != std::string::npos)
    message.replace(mark, 1, ErrorText);
  screen::ClearScreen();
  screen::MessageBox("Fehlermeldung:\\Maskengenerator:\\" + message + "Bitte Taste drücken!\\"_cp.str(), 0,
                     0);
  screen::WaitKey();
  screen::ClearScreen();
}

}  // namespace templates
