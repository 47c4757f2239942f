// The program's own file, and where an installed program finds its companions (BITMAP.PSC,
// the example sets).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The running program's file (/proc/self/exe), empty when it cannot be told.
std::string OwnProgramFile();

// The folder share/memorandeur beside the folder that holds the program file (a UTF-8 path),
// as the install lays them out (/usr/bin/memorandeur: /usr/share/memorandeur); empty without
// a program file.
std::string InstalledDataFolder(std::string_view programFile);

// Runs file in place of this program, with arguments as its argv (its own name first): the
// standard streams stay, and its exit code becomes this program's. Returns only when file
// cannot be started.
void ReplaceProgram(const std::string& file, const std::vector<std::string>& arguments);

// A UTF-8 path as a DOS name; empty when a character has no code page 437 form, since
// dropping it would name another file.
std::string DosPath(std::string_view utf8);

}  // namespace platform
