#include "app/set/learning_files.h"

#include <cstdint>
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

// The bytes replace the file only once they are all on the disk, so that a failed save never
// harms the file it would replace; only where the folder takes no new file do they go into
// the file itself. A name that is a link keeps it: the file it leads to gets the bytes.
bool WriteReplacing(const std::string& name, const std::string& bytes) {
  std::string file;
  if (dos::FollowLinks(name, file) != dos::kOk) return false;
  screen::Replacement replacement;
  if (screen::BeginReplacement(file, replacement) != dos::kOk) return false;
  if (!screen::WriteReplacement(replacement, bytes)) return false;
  return screen::FinishReplacement(replacement) == dos::kOk;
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
  if (screen::FileExists(target) &&
      !AnsweredYes("Lernstoff speichern:\\Die Datei\\" + target + "\\existiert.\\" + kOverwrite.str())) {
    return;
  }
  ShowMessage("Lernstoff speichern:\\Bitte warten!\\");
  set.SetName = FileBaseName(name);
  set.SetFile = target;
  // Not saved means modified, also for a set that was unchanged: SetName now names a file
  // that does not hold it.
  set.Modified = !WriteReplacing(target, EncodeLearningSet(set));
  if (set.Modified) ShowNotice(kSaveFailed);
}

}  // namespace app
