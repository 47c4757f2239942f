// The mask of a word list's labels: each a field heading (field_heading.h), all placed as the
// export gives them, or none, which are laid out as the mask editor lays out new fields.
#pragma once

#include <string>
#include <vector>

namespace app {

inline constexpr int kMaxListFields = 6;

// Replaces the learning set's mask by the fields of the headings (code page 437). Returns
// what is wrong with them as one German sentence (UTF-8), empty when the mask stands.
std::string DefineMask(const std::vector<std::string>& headings);

}  // namespace app
