#include "app/set/set_rescue.h"

#include <cctype>
#include <cstdio>

#include "app/set/learning_file_format.h"
#include "app/set/learning_files.h"
#include "app/set/learning_set.h"
#include "app/set/unconfirmed_question.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "screen/text.h"

namespace app {

using namespace platform::literals;
namespace dos = platform::dos;

namespace {

constexpr int kLastRescueNumber = 999;

// Five letters, three digits and the ending make 12 characters, which with the closing zero fill
// the buffer exactly.
std::string RescueName(int number) {
  char name[13];
  std::snprintf(name, sizeof name, "RETTE%03d.LRN", number);
  return name;
}

bool IsRescueName(const std::string& name) {
  const std::string upper = screen::UpperText(name);
  return upper.size() == 12 && upper.starts_with("RETTE") && upper.ends_with(".LRN") &&
         std::isdigit(static_cast<unsigned char>(upper[5])) && std::isdigit(static_cast<unsigned char>(upper[6])) &&
         std::isdigit(static_cast<unsigned char>(upper[7]));
}

bool IsOwnFile(const std::string& name, const LearningSet& set) {
  return !set.SetName.empty() && screen::UpperText(name) == screen::UpperText(set.SetName + ".LRN");
}

// A new file under the first free rescue name; the name is empty when none could be created.
std::string CreateRescueFile(const LearningSet& set, dos::Handle& handle) {
  for (int number = 1; number <= kLastRescueNumber; ++number) {
    const std::string name = RescueName(number);
    if (IsOwnFile(name, set)) continue;
    const std::uint16_t code = dos::CreateNew(name, 0, handle);
    if (code == dos::kOk) return name;
    // Only a name already taken moves on to the next number; a different error ends the search.
    if (code != dos::kFileExists) return {};
  }
  return {};
}

bool WriteAndClose(dos::Handle handle, const std::string& bytes) {
  std::size_t done = 0;
  bool written = dos::Write(handle, bytes.data(), bytes.size(), done) == dos::kOk && done == bytes.size();
  written = written && dos::Commit(handle) == dos::kOk;
  // Close stands first in the condition so that the handle is released even after a failed write.
  return dos::Close(handle) == dos::kOk && written;
}

// A set counts as modified from the moment the entry form opens; unchanged since, its own
// file still holds every question.
bool HeldByOwnFile(const LearningSet& set, const std::string& bytes) {
  if (set.SetFile.empty()) return false;
  const FileContents file = ReadLearningFile(set.SetFile);
  return file.opened && !file.failed && file.bytes == bytes;
}

// Where the questions went, in full: the line stands on the terminal the program was
// started from, wherever that is now.
std::string RescuedLine(const std::string& name, bool withOpen) {
  const std::string directory = dos::CurrentDirectory();
  std::string line = "Ungesicherte Fragen gerettet in "_cp.str() +
                     (directory.empty() ? name : directory + (directory.ends_with('/') ? "" : "/") + name);
  if (withOpen) line += ", davon 1 unbestätigte Frage"_cp.str();
  return line;
}

}  // namespace

std::string RescueUnsavedSet() {
  const LearningSet& set = TheLearningSet();
  // The question open in a form goes after the others; a corrected one keeps its original.
  LearningSet rescued = set;
  const std::optional<OpenQuestion> open = TheOpenQuestion();
  const bool withOpen = open && set.QuestionCounter < kRecordCount;
  if (withOpen) {
    if (open->original) rescued.Record(open->record) = *open->original;
    rescued.Record(rescued.QuestionCounter++) = open->typed;
  }
  if ((!set.Modified && !withOpen) || rescued.QuestionCounter <= 1) return {};
  const std::string bytes = EncodeLearningSet(rescued);
  if (HeldByOwnFile(set, bytes)) return {};
  dos::Handle handle = 0;
  const std::string name = CreateRescueFile(set, handle);
  if (!name.empty()) {
    if (WriteAndClose(handle, bytes)) return RescuedLine(name, withOpen);
    dos::Delete(name);
  }
  return "Ungesicherte Fragen konnten nicht gerettet werden!"_cp.str();
}

std::vector<std::string> RescueFiles() {
  std::vector<std::string> names;
  dos::DirSearch search;
  dos::DirEntry entry;
  for (std::uint16_t code = dos::FindFirst("RETTE???.LRN", 0, search, entry); code == dos::kOk;
       code = dos::FindNext(search, entry)) {
    if (IsRescueName(entry.name)) names.push_back(entry.name);
  }
  return names;
}

}  // namespace app
