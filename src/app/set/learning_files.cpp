#include "app/set/learning_files.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/common/draw_box.h"
#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/common/notice.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "screen/boxes.h"
#include "screen/file_select.h"
#include "screen/filenames.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/line_editor.h"
#include "screen/replacing_write.h"
#include "screen/text.h"
#include "templates/template_window.h"

namespace app {

using namespace platform::literals;
namespace dos = platform::dos;

namespace {

constexpr auto kReplaceQuestion =
    "Lernstoff laden:\\Es ist schon Lernstoff im\\Speicher.\\Soll dieser Lernstoff\\gelöscht werden (J/N)?\\"_cp;
constexpr auto kNoFiles =
    "Lernstoff laden:\\Auf dem Datenträger sind keine\\Lernstoffdateien des Memorandeurs.\\"_cp;
constexpr auto kBadFormat =
    "Lernstoff laden:\\UNGÜLTIGES DATEIFORMAT!\\Dies ist keine Lernstoffdatei\\des Memorandeurs.\\"_cp;
constexpr auto kNothingToSave = "FUNKTION GESPERRT!\\Bitte zuerst mindestens eine\\Frage eingeben!\\"_cp;
constexpr auto kBadName =
    "UNGÜLTIGER DATEINAME!\\Die Dateinamen dürfen nur die\\Buchstaben A..Z und die Zeichen\\"
    "Bindestrich - und Unterstrich _\\enthalten.\\"_cp;
constexpr auto kOverwrite = "Überschreiben (J/N)?\\"_cp;
constexpr auto kSaveFailed =
    "Lernstoff speichern:\\Es ist ein Fehler beim\\Speichern aufgetreten.\\Datei nicht gespeichert!\\"_cp;
constexpr auto kPleaseWait = "Lernstoff speichern:\\Bitte warten!\\";

constexpr int kNameLength = 8;
constexpr int kNameColumn = 38;
constexpr int kNameRow = 10;

bool AnsweredYes(std::string_view question) {
  ShowMessage(question);
  return screen::ChoicePrompt("nNjJ") >= 3;
}

}  // namespace

// Opened for reading only: the load never writes, so a write-protected file loads too.
FileContents ReadLearningFile(const std::string& name) {
  FileContents file;
  dos::Handle handle = 0;
  if (dos::Open(name, dos::kAccessRead, handle) != dos::kOk) return file;
  file.opened = true;
  file.bytes.resize(kLargestFile);
  std::size_t got = 0;
  for (;;) {
    std::size_t done = 0;
    if (dos::Read(handle, file.bytes.data() + got, kLargestFile - got, done) != dos::kOk) {
      file.failed = true;
      break;
    }
    got += done;
    if (done == 0 || got == kLargestFile) break;
  }
  file.bytes.resize(got);
  if (dos::FileStamp stamp; dos::StampOf(handle, stamp) == dos::kOk) file.stamp = stamp;
  if (dos::Close(handle) != dos::kOk) file.failed = true;
  return file;
}

namespace {

void LoadChosenFile(const std::string& name) {
  LearningSet& set = TheLearningSet();
  ShowMessage("Lernstoffdatei laden:\\Bitte warten!\\");
  set.SetName = FileBaseName(name);
  set.SetFile = name;
  const FileContents file = ReadLearningFile(name);
  set.SetFileStamp = file.stamp;
  const DecodeResult result = file.opened ? DecodeLearningSet(file.bytes, set) : DecodeResult::BadFormat;
  if (result == DecodeResult::BadFormat) {
    ShowNotice(kBadFormat);
    ResetLearningSet();
  } else if (result == DecodeResult::Truncated || file.failed) {
    ShowFileLoadError("Lernstoff laden:", name);
    ResetLearningSet();
  } else {
    BuildColumnOrder();
  }
}

// The name typed into the save box: empty when the user gave none or left with ESC.
std::string AskFileName() {
  const LearningSet& set = TheLearningSet();
  screen::ClearScreen();
  std::string text = screen::LeftPart(set.SetName + std::string(kNameLength, ' '), kNameLength);
  DrawBox(23, 8, 30, 3, 8, "Lernstoff speichern:");
  screen::WriteAt(10, 26, "Dateiname: >        .LRN<");
  std::int16_t exitCode = 0;
  screen::EditLine(kNameColumn, kNameRow, text, exitCode);
  if (exitCode == screen::key::kEscape) return {};
  screen::TrimRight(text);
  return text;
}

}  // namespace

namespace {

enum class SaveOutcome { Written, Declined, Failed, Unreserved };

// The bytes replace the file only once they are all on the disk, so that a failed save never
// harms the file it would replace; only where the folder takes no new file do they go into
// the file itself, once the disk has room for them.
SaveOutcome Replace(screen::Replacement& replacement, const std::string& file, const std::string& bytes) {
  if (screen::BeginReplacement(file, bytes.size(), replacement) != dos::kOk) {
    screen::UnlockTarget(replacement);
    return replacement.unreserved ? SaveOutcome::Unreserved : SaveOutcome::Failed;
  }
  if (!screen::WriteReplacement(replacement, bytes)) return SaveOutcome::Failed;
  return screen::FinishReplacement(replacement) == dos::kOk ? SaveOutcome::Written : SaveOutcome::Failed;
}

std::string ChangedQuestion(const std::string& name) {
  return "Lernstoff speichern:\\Die Datei " + name + " wurde\\inzwischen von einem anderen\\" +
         "Programm geändert.\\Trotzdem überschreiben (J/N)?\\"_cp.str();
}

// Writes the set file under name (through a link to the file it leads to) when the file is
// still as expected (none: there was none), or the user agrees to replace what another
// program put there since. The check and the replacement hold the file's lock, so that two
// programs saving at once cannot both pass the check. written gets the stamp of the new file.
SaveOutcome WriteSetFile(const std::string& name, const std::string& bytes,
                         std::optional<dos::FileStamp> expected, dos::FileStamp& written) {
  std::string file;
  if (dos::FollowLinks(name, file) != dos::kOk) return SaveOutcome::Failed;
  screen::Replacement replacement;
  for (;;) {
    if (screen::LockTarget(file, replacement) != dos::kOk) return SaveOutcome::Failed;
    if (replacement.found == expected) break;
    const std::optional<dos::FileStamp> found = replacement.found;
    screen::UnlockTarget(replacement);  // nobody waits for the lock while the user thinks
    if (!AnsweredYes(ChangedQuestion(name))) return SaveOutcome::Declined;
    ShowMessage(kPleaseWait);
    expected = found;
  }
  const SaveOutcome outcome = Replace(replacement, file, bytes);
  if (outcome == SaveOutcome::Written) written = replacement.stamp;
  return outcome;
}

}  // namespace

// A name that is a link keeps it: the file it leads to gets the bytes.
bool WriteReplacing(const std::string& name, const std::string& bytes) {
  std::string file;
  if (dos::FollowLinks(name, file) != dos::kOk) return false;
  screen::Replacement replacement;
  return Replace(replacement, file, bytes) == SaveOutcome::Written;
}

namespace {

// The file a save under name writes, as spelled on disk when it exists. Under the set's own
// name that is the set's file; otherwise the file spelled exactly so, else one that differs
// only in case. Names that differ only in case can be different files here, and the one
// written must be the one the user is asked about.
std::string SaveTarget(const std::string& name) {
  const LearningSet& set = TheLearningSet();
  const std::string wanted = FileBaseName(name) == set.SetName && !set.SetFile.empty() ? set.SetFile : name;
  const std::string onDisk = screen::FileOnDisk(wanted);
  return onDisk.empty() ? wanted : onDisk;
}

}  // namespace

void ShowFileLoadError(std::string_view title, const std::string& name) {
  screen::ClearScreen();
  templates::TemplateWindow& window = templates::GlobalWindow();
  window.OpenTemplate(0, 0, title);
  window.AddLine("");
  window.AddLine(" Fehler in Datei: " + name + " ");
  window.AddLine("");
  window.AddLine(" Datei kann nicht geladen werden. ");
  window.AddLine("");
  window.ShowTemplate();
  screen::WaitKey();
}

void LoadLearningSet() {
  if (TheLearningSet().QuestionCounter > 1 && !AnsweredYes(kReplaceQuestion)) return;
  ResetLearningSet();
  screen::ClearScreen();
  std::string name;
  std::int16_t result = 0;
  screen::SelectFile("*.LRN", name, "Lernstoff laden:", result);
  if (result == screen::kNoFile) {
    ShowNotice(kNoFiles);
    return;
  }
  if (name.empty()) return;
  LoadChosenFile(name);
}

void SaveLearningSet() {
  LearningSet& set = TheLearningSet();
  if (set.QuestionCounter <= 1) {
    ShowNotice(kNothingToSave);
    return;
  }
  const std::string typed = AskFileName();
  if (typed.empty()) return;
  std::string name = typed + ".LRN";
  screen::CheckFileName(name);
  if (name.empty()) {
    ShowNotice(kBadName);
    return;
  }
  const std::string target = SaveTarget(name);
  // What the save may replace without a further question: the set's own file as it was read
  // or written, another file as it is now, when the user is asked about it.
  const std::optional<dos::FileStamp> expected =
      target == set.SetFile ? set.SetFileStamp : screen::StampOfFile(target);
  if (screen::FileExists(target) &&
      !AnsweredYes("Lernstoff speichern:\\Die Datei\\" + target + "\\existiert.\\" + kOverwrite.str())) {
    return;
  }
  ShowMessage(kPleaseWait);
  set.SetName = FileBaseName(name);
  set.SetFile = target;
  dos::FileStamp written;
  const SaveOutcome outcome = WriteSetFile(target, EncodeLearningSet(set), expected, written);
  // Not saved means modified, also for a set that was unchanged: SetName now names a file
  // that does not hold it.
  set.Modified = outcome != SaveOutcome::Written;
  set.SetFileStamp = set.Modified ? expected : written;
  if (outcome == SaveOutcome::Failed) ShowNotice(kSaveFailed);
  if (outcome == SaveOutcome::Unreserved) ShowCannotReserve("Lernstoff speichern:");
}

}  // namespace app
