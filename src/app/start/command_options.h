// Parameters that do their work without the terminal and end the program at once
// (--help, -h, --version, --import, --export). They are looked for before the machine boots,
// so the terminal's screen stays untouched; every other parameter is the program's own and
// starts it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// Runs the command that the first parameter names, writing to out (and errors to err), and
// returns its exit code; nothing when the first parameter names none.
std::optional<int> RunCommandOption(const std::vector<std::string>& parameters, std::ostream& out,
                                    std::ostream& err);

}  // namespace app
