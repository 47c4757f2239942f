// Paging through the questions in the question screen (also the memorising mode).
#pragma once

#include <string_view>

namespace app {

// Cursor up goes back, ESC ends, every other key goes forward.
void BrowseQuestions(std::string_view title);

}  // namespace app
