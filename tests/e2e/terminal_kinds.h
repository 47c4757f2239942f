// Terminals other than tmux's own for the end-to-end tests: the program inside GNU screen
// (which has no background colour erase), and in a locale of ISO-8859-1, whose window GNU
// screen turns into UTF-8 for tmux, as a Latin-1 terminal shows it to a person.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace e2e {

// A folder of the test program's own with GNU screen's settings and the locale
// de_DE.ISO-8859-1, made once with localedef (from Debian's locales) and removed at the end;
// empty when the locale could not be made.
inline const std::string& TerminalKindsFolder() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("memo-e2e-kinds-" + std::to_string(getpid()));
    std::string usable;
    Folder() {
      std::filesystem::create_directories(path);
      std::ofstream(path / "screenrc") << "startup_message off\n";
      std::ofstream(path / "screenrc-latin1") << "startup_message off\ndefencoding iso8859-1\n";
      const std::filesystem::path locale = path / "de_DE.ISO-8859-1";
      // localedef reports warnings of the locale's sources with a status of 1 as well.
      [[maybe_unused]] const int status =
          std::system(("localedef -i de_DE -f ISO-8859-1 " + locale.string() + " >/dev/null 2>&1").c_str());
      if (std::filesystem::exists(locale)) usable = path.string();
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.usable;
}

// command run inside GNU screen, its window in UTF-8 or in ISO-8859-1.
inline std::vector<std::string> InGnuScreen(const std::vector<std::string>& command, bool latin1 = false) {
  const std::string settings = TerminalKindsFolder() + (latin1 ? "/screenrc-latin1" : "/screenrc");
  std::vector<std::string> wrapped = {"screen", "-U", "-c", settings};
  wrapped.insert(wrapped.end(), command.begin(), command.end());
  return wrapped;
}

// command run inside GNU screen in the locale de_DE.ISO-8859-1.
inline std::vector<std::string> InLatin1Locale(const std::vector<std::string>& command) {
  std::vector<std::string> wrapped = {"env", "LOCPATH=" + TerminalKindsFolder(), "LC_ALL=de_DE.ISO-8859-1"};
  const std::vector<std::string> screen = InGnuScreen(command, true);
  wrapped.insert(wrapped.end(), screen.begin(), screen.end());
  return wrapped;
}

}  // namespace e2e
