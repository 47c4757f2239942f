// KONSOL file selection box: the matching files of the current directory, sorted, to pick one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

inline constexpr std::int16_t kFileChosen = 0;
inline constexpr std::int16_t kFileEscaped = 27;
inline constexpr std::int16_t kNoFile = -1;  // nothing matched, or not enough memory

// Lists the ordinary files matching pattern ("*.LRN") with date, time and size under title
// and lets the user pick one. resultCode 0: name is the chosen file's bare name; 27 (ESC)
// and -1 (no file, no memory): name is empty. The box stays on the screen.
void SelectFile(std::string_view pattern, std::string& name, std::string_view title,
                std::int16_t& resultCode);

}  // namespace screen
