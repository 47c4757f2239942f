/*
 * Puts a message box on a cleared screen, either leaving it there at once or holding it until a
 * key is pressed.
 */
#include "app/common/notice.h"

#include <string>

#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/konsol.h"

namespace app {

using namespace platform::literals;

void ShowMessage(std::string_view text) {
  screen::ClearScreen();
  screen::MessageBox(text, 0, 0);
}

void ShowNotice(std::string_view text) {
  ShowMessage(text);
  screen::WaitKey();
}

void ShowCannotReserve(std::string_view title) {
  // The title becomes the first of the lines separated by backslashes.
  ShowNotice(std::string(title) +
             "\\Das Dateisystem kann den Platz\\nicht im voraus belegen; die\\alte Datei bleibt, wie sie war.\\"
             "Datei nicht gespeichert!\\"_cp.str());
}

}  // namespace app
