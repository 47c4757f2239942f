// The built-in user manual: a viewer container made at build time from its source text.
#pragma once

#include <string_view>

namespace app {

// With four characters the scrambling takes the first three and the number 4.
inline constexpr std::string_view kManualKey = "Zk7q";

// Header, line count and scrambled line records, as the viewer loads them.
extern const std::string_view ManualText;

}  // namespace app
