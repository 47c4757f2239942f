/*
 * Replaces the current mask with the one stored in a learning-set file. ImportMask settles consent
 * and file choice first, then empties the set and hands the name to TakeMaskFrom. That reads the
 * bytes before the question counter, lets the ordinary file decoder fill the shared set and
 * rebuilds the column order. After a failed read the set holds the default mask.
 */
#include "app/mask/mask_import.h"

#include <string>

#include "app/mask/discard_questions.h"
#include "app/set/learning_file_format.h"
#include "app/set/learning_files.h"
#include "app/set/learning_set.h"
#include "app/common/notice.h"
#include "fileio/ablage.h"
#include "platform/cp437.h"
#include "screen/file_select.h"
#include "screen/konsol.h"
#include "templates/template_window.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr auto kTitle = "Maske übernehmen:"_cp;
constexpr auto kNoFiles =
    "Maske übernehmen:\\Auf dem Datenträger sind keine\\Lernstoffdateien des Memorandeurs.\\"_cp;
constexpr auto kBadFormat =
    "Maske übernehmen:\\UNGÜLTIGES DATEIFORMAT!\\Dies ist keine Lernstoffdatei\\des Memorandeurs.\\"_cp;

enum class MaskRead { Ok, BadFormat, Failed };

// The file's bytes up to its question counter: the signature and the mask. Read only, as the
// load reads, since the mask is never written back to it.
MaskRead ReadMaskBytes(const std::string& name, std::string& bytes) {
  fileio::FileChannel file;
  fileio::OpenLook(file, name);
  if (!file.IsOpen) return MaskRead::BadFormat;
  bytes.assign(kOffsetQuestionCounter, '\0');
  fileio::BlockRead(file, bytes.data(), static_cast<std::uint16_t>(FileMagic.size()));
  // The signature is tested before the rest is read, so a foreign file counts as a bad format and
  // only a signed one can end as Failed.
  if (file.ErrorCode != 0 || std::string_view(bytes).substr(0, FileMagic.size()) != FileMagic) {
    fileio::Close(file);
    return MaskRead::BadFormat;
  }
  fileio::BlockRead(file, bytes.data() + FileMagic.size(),
                    static_cast<std::uint16_t>(kOffsetQuestionCounter - FileMagic.size()));
  fileio::Close(file);
  return file.ErrorCode == 0 ? MaskRead::Ok : MaskRead::Failed;
}

void TakeMaskFrom(const std::string& name) {
  std::string bytes;
  switch (ReadMaskBytes(name, bytes)) {
    case MaskRead::BadFormat:
      ShowNotice(kBadFormat);
      ResetLearningSet();
      return;
    case MaskRead::Failed:
      ShowFileLoadError(kTitle, name);
      ResetLearningSet();
      return;
    // The 955 bytes read and the one appended make the 956 that the decoder needs before any
    // question, so it cannot run short.
    case MaskRead::Ok:
      // Decoded with a counter of no questions: those of the file are not taken over.
      DecodeLearningSet(bytes + '\x01', TheLearningSet());
      BuildColumnOrder();
      return;
  }
}

}  // namespace

void ImportMask() {
  if (!QuestionsMayBeDeleted("Eingabemaske aus Datei übernehmen:"_cp,
                             {" Um eine Eingabemaske aus einer Datei zu ",
                              " übernehmen muß dieser Lernstoff gelöscht "_cp, " werden! "})) {
    return;
  }
  screen::ClearScreen();
  std::string name;
  std::int16_t result = 0;
  screen::SelectFile("*.LRN", name, kTitle, result);
  if (result == screen::kNoFile) {
    ShowNotice(kNoFiles);
    return;
  }
  if (name.empty()) return;
  // A cancelled choice has already returned, so the old set survives it. The reset must precede
  // decoding, which would otherwise leave the old records and the set's name in place.
  ResetLearningSet();
  ShowMessage("Maske übernehmen:\\Bitte warten!\\"_cp);
  TakeMaskFrom(name);
}

}  // namespace app
