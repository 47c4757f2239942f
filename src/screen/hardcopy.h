// KONSOL screen hardcopy of the diagnostic mode: the screen as raw cells or as an
// Encapsulated PostScript picture in a numbered file of the current directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace screen {

inline constexpr int kHardcopyCells = 0;
inline constexpr int kHardcopyPostScript = 1;

using ScreenCopy = std::array<std::uint8_t, platform::kPageBytes>;

// Writes the visible screen to "HC" + counter + ".C80" (kind 0) or ".EPS" (kind 1) and
// advances the counter. The prolog "BITMAP.PSC" comes from the current directory, else from
// the installed program's share/memorandeur. A file that cannot be written, or no prolog in
// either place, is a runtime error; the counter then stays.
void Hardcopy(int kind);

// The name of the dump with the given counter: "HC1.C80"; "HC.C80" beyond 9999.
std::string HardcopyFileName(int counter, int kind);
// The PostScript dump's text of a screen copy, with the prolog's text inserted line by line.
std::string PostScriptDump(const ScreenCopy& cells, const std::string& fileName, const std::string& prolog);

}  // namespace screen
