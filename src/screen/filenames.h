// KONSOL file-name check and the directory queries on names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

// Removes every blank from name, or empties it when it is no acceptable DOS file name:
// at most 12 characters, letters, digits, "-" and "_", one dot with at most three characters
// after it (at most 8 characters without a dot), not beginning with the dot.
void CheckFileName(std::string& name);

// A directory search for name (wildcards allowed) finds any entry: files of every kind and
// directories.
bool FileExists(std::string_view name);
// Size of the first entry such a search finds; 0 when none.
std::uint32_t FileSize(std::string_view name);
// The name as stored on disk of the entry that such a search finds for a plain name: the one
// spelled exactly so, else the first of those that differ only in case; empty when none.
// Writing to that spelling replaces the entry that the user can be asked about.
std::string FileOnDisk(std::string_view name);

}  // namespace screen
