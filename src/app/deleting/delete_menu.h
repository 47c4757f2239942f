// Main menu item 6: deleting single questions, the whole set, or a learning-set file.
#pragma once

namespace app {

void DeleteMenu();

// Single questions by number, until ESC; the following questions move up.
void DeleteQuestions();
// The whole set, mask included, after a confirmation.
void DeleteAllQuestions();
// A learning-set file of the current directory, chosen in the file selection box.
void DeleteSetFile();

}  // namespace app
