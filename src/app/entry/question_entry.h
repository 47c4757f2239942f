// Entering new questions through the form of the mask (main menu item 1).
#pragma once

namespace app {

// Refuses without a usable mask, otherwise runs the entry form.
void EnterQuestionsMenu();
void EnterQuestions();

}  // namespace app
