// Loading and saving the learning set as ".LRN" files of the current directory.
#pragma once

namespace app {

// Main menu item 3: replaces the set by a file the user picks.
void LoadLearningSet();
// Main menu item 4, also offered by the exit confirmation: writes the set under a name the
// user enters. Afterwards Modified is false exactly when the file was written.
void SaveLearningSet();

}  // namespace app
