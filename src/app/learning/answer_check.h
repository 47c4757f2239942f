// Asking one field of one question on the learning screen and judging the typed answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

enum class AnswerResult : std::uint8_t { Aborted = 0, Wrong = 1, RightAfterRetry = 2, RightFirstTry = 3 };

// Each returns a text of the length it was given.
// Leading blanks dropped, runs of blanks between words made one, the words left-aligned.
std::string NormalizeBlanks(std::string_view text);
// Without the part from the first "(" to the first ")"; unchanged when one is missing or
// the ")" comes first.
std::string DropParenPart(std::string_view text);
// Only those two parentheses removed, same rule for leaving the text unchanged.
std::string DropParens(std::string_view text);

// Whether input (as the editor returns it, as long as stored) answers the stored field text.
// Numeric compares the leading numbers; otherwise the blank-normalised input must equal the
// stored text, the text without its first parenthesised part, or without the parentheses,
// all upper-cased first for a lenient field.
bool AnswerMatches(std::string_view stored, std::string_view input, bool lenient, bool numeric);

// Asks field `field` of question `question` on the visible learning screen: retry or
// solution after a wrong answer, ESC anywhere aborts.
AnswerResult CheckAnswer(int question, int field);

}  // namespace app
