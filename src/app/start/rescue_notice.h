// The note at each start in a folder that holds rescue files: which they are and how to
// load them, until they are renamed or deleted.
#pragma once

namespace app {

// Shows the note when there are rescue files and waits for a key; otherwise does nothing.
void ShowRescueNotice();

}  // namespace app
