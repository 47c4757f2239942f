/*
 * Finds the program's path through /proc, derives the data folder from such a path, replaces the
 * running process, and tests names by converting them to code page 437 and back.
 */
#include "platform/program_file.h"

#include <unistd.h>

#include <filesystem>

#include "platform/cp437.h"

namespace platform {

std::string OwnProgramFile() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string InstalledDataFolder(std::string_view programFile) {
  if (programFile.empty()) return {};
  const std::filesystem::path bin = std::filesystem::path(programFile).parent_path();
  // The .. is folded in the text alone; the disk is not asked whether the folder exists.
  return (bin / ".." / "share" / "memorandeur").lexically_normal().string();
}

void ReplaceProgram(const std::string& file, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execv() finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  execv(file.c_str(), argv.data());
}

std::string DosPath(std::string_view utf8) {
  std::string name = FromUtf8(utf8);
  return ToUtf8(name) == utf8 ? name : std::string();
}

}  // namespace platform
