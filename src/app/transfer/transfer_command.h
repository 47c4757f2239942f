// "--import" and "--export": a learning set from a word list and back, from the command
// line, without the screen. Each failure is one German line on err.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// "--import WORDS.tsv NAME [--force]": writes NAME.LRN from the word list; an existing file
// is replaced only with "--force". Returns the exit code.
int ImportCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
// "--export NAME.LRN": writes the set's word list to out. Returns the exit code.
int ExportCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace app
