// The colour file: a header and the 65 colour slots, read once at start.
#pragma once

#include <string>

namespace screen {

// Replaces Konsol().ColourSlots from the named file when it is a complete colour file;
// in every failing case the table in force stays, and nothing is reported.
void LoadColourFile(const std::string& name);

}  // namespace screen
