// A message box on a cleared screen: how the dialogs tell the user something.
#pragma once

#include <string_view>

namespace app {

// Clears the screen and shows the message text ("\"-separated lines); does not wait.
void ShowMessage(std::string_view text);
// The same, then waits for a key.
void ShowNotice(std::string_view text);
// Under title: a file written in place was left as it was, since the file system cannot
// reserve the room for its new contents; waits for a key.
void ShowCannotReserve(std::string_view title);

}  // namespace app
