/*
 * Shows messages that replace the whole screen, so callers must redraw what they had.
 */
#include "app/common/notice.h"

#include "screen/boxes.h"
#include "screen/konsol.h"

namespace app {

void ShowMessage(std::string_view text) {
  screen::ClearScreen();
  screen::MessageBox(text, 0, 0);
}

void ShowNotice(std::string_view text) {
  ShowMessage(text);
  screen::WaitKey();
}

}  // namespace app
