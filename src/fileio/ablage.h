// ABLAGE: file channels with recorded failures.
#pragma once

#include <string_view>

namespace fileio {

inline constexpr std::string_view kAblageVersion = "ABLAGE   Version 2.30 vom 04.01.1999";

}  // namespace fileio
