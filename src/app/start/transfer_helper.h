// "--import" and "--export" run in a program of their own, installed beside this one, so that
// the trainer itself loads none of the libraries that word lists and Anki packages need.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// Runs the helper program in place of this one with the command and its arguments, so that
// its output and exit code are the command's; a helper that cannot be started is one German
// line on err and a failure.
int RunTransferHelper(const std::string& command, const std::vector<std::string>& arguments, std::ostream& err);

}  // namespace app
