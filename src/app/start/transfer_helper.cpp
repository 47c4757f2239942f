#include "app/start/transfer_helper.h"

#include <filesystem>

#include "platform/program_file.h"

namespace app {

namespace {

// Where the build and the install put the helper: MEMO_TRANSFER_HELPER is its path from the
// folder that holds this program, so that a moved or DESTDIR tree finds it as well. Empty
// when this program's own file cannot be told.
std::string HelperFile() {
  const std::string program = platform::OwnProgramFile();
  if (program.empty()) return {};
  return (std::filesystem::path(program).parent_path() / MEMO_TRANSFER_HELPER).lexically_normal().string();
}

}  // namespace

int RunTransferHelper(const std::string& command, const std::vector<std::string>& arguments, std::ostream& err) {
  const std::string helper = HelperFile();
  if (!helper.empty()) {
    std::vector<std::string> argv = {helper, command};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    platform::ReplaceProgram(helper, argv);
  }
  err << "memorandeur: " << command << " braucht das Programm " << (helper.empty() ? MEMO_TRANSFER_HELPER : helper)
      << ", das nicht gestartet werden kann.\n";
  return 1;
}

}  // namespace app
