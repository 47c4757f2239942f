// Correcting stored questions through the form of the mask.
#pragma once

namespace app {

// Asks for question numbers and corrects them until ESC.
void CorrectQuestions();
// The correction form for one question; ESC restores it as it was.
void CorrectQuestion(int number);

}  // namespace app
