// Parameters that do their work without the terminal and end the program at once
// (--help, -h, --version, --import, --export). They are looked for before the machine boots,
// so the terminal's screen stays untouched; every other parameter is the program's own and
// starts it.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A command: the first parameter that names it, and what it runs with the parameters after it.
struct CommandOption {
  std::string_view name;
  int (*run)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

// Runs the command of commands that the first parameter names, writing to out (and errors to
// err), and returns its exit code, a failure when out did not take the answer; nothing when
// the first parameter names none.
std::optional<int> RunCommandOption(const std::vector<std::string>& parameters, std::span<const CommandOption> commands,
                                    std::ostream& out, std::ostream& err);

// Whether the first parameter names one of the program's own commands.
bool IsCommandOption(const std::vector<std::string>& parameters);

// RunCommandOption with the program's own commands.
std::optional<int> RunCommandOption(const std::vector<std::string>& parameters, std::ostream& out,
                                    std::ostream& err);

}  // namespace app
