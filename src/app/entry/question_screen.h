// The question screen: title box, number box and the field boxes of the mask, with the
// prompt and hint lines the entry and correction forms write to.
#pragma once

#include <optional>
#include <string_view>

namespace app {

void DrawQuestionScreen(std::string_view title);

// Row 4 and row 5 from column 8, each cleared with 45 blanks before the new text.
void WritePrompt(std::string_view text);
void WriteHint(std::string_view text);
// The question number right-aligned in the number box.
void ShowQuestionNumber(int number);
// For every defined field the marker ">" followed by the field's text in the record.
void ShowMarkedFields(int record);
// Blanks over the marker and the text of every defined field.
void ClearFieldDisplays();
// The question number typed into the number box; nothing for ESC.
std::optional<int> ReadQuestionNumber();

}  // namespace app
