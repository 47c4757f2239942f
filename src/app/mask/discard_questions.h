// The question before a new mask replaces a set that holds questions.
#pragma once

#include <initializer_list>
#include <string_view>

namespace app {

// True when the set holds no questions, or the user agrees to delete them. The window
// under title names the reason in its middle lines.
bool QuestionsMayBeDeleted(std::string_view title, std::initializer_list<std::string_view> reason);

}  // namespace app
