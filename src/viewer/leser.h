// LESER: the full-screen text viewer.
#pragma once

#include <string_view>

namespace viewer {

inline constexpr std::string_view kLeserVersion = "LESER Version 2.30 vom 04.01.1999";

}  // namespace viewer
