// Loading and saving the learning set as ".LRN" files of the current directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace app {

struct FileContents {
  bool opened = false;
  bool failed = false;  // a read or the close went wrong
  std::string bytes;    // at most what a load ever reads
  std::optional<platform::dos::FileStamp> stamp;  // of the file read
};
// The bytes of a learning-set file as a load reads them.
FileContents ReadLearningFile(const std::string& name);
// Writes a set file's bytes so that a failure leaves any file of that name as it was.
bool WriteReplacing(const std::string& name, const std::string& bytes);

// Main menu item 3: replaces the set by a file the user picks.
void LoadLearningSet();
// Main menu item 4, also offered by the exit confirmation: writes the set under a name the
// user enters. Afterwards Modified is false exactly when the file was written.
void SaveLearningSet();
// The notice for a file that is not a learning set, under the dialog's title; waits for a key.
void ShowFileLoadError(std::string_view title, const std::string& name);

}  // namespace app
