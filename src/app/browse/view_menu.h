// Main menu item 2: the HTML list, browsing and correcting the questions.
#pragma once

namespace app {

void ViewMenu();

}  // namespace app
