/*
 * Converts between word lists and learning-set files from the command line, with the application's
 * learning set as the station in between. Import checks the target name, reads the list into the
 * set and then writes the encoded set; export decodes a file into the set and prints it as a list.
 * Names are converted to code page 437 for the set files, while messages stay in UTF-8. Wrong use
 * returns 2, other failures 1.
 */
#include "app/transfer/transfer_command.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/set/learning_file_format.h"
#include "app/set/learning_files.h"
#include "app/set/learning_set.h"
#include "app/transfer/word_list.h"
#include "platform/cp437.h"
#include "screen/filenames.h"
#include "screen/text.h"

namespace app {

namespace {

constexpr int kFailed = 1;
constexpr int kWrongUse = 2;
constexpr const char* kForce = "--force";

int Fail(std::ostream& err, const std::string& message) {
  err << "memorandeur: " << message << '\n';
  return kFailed;
}

// Binary mode keeps the bytes as they are, line ends included. An empty result means the file
// could not be read; an empty file gives an empty string.
std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A read error (a folder given for the list) comes as an exception from the stream buffer.
  try {
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

// The name may come as --export takes it, with the set file's ending.
std::string WithoutEnding(std::string name) {
  // The ending is recognised in any case: "verben.lrn" becomes "verben", and the caller then adds
  // ".LRN" without doubling it.
  if (screen::UpperText(name).ends_with(".LRN")) name.resize(name.size() - 4);
  return name;
}

}  // namespace

int ImportCommand(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err) {
  std::vector<std::string> names;
  std::copy_if(arguments.begin(), arguments.end(), std::back_inserter(names),
               [](const std::string& a) { return a != kForce; });
  // Fewer names than arguments means that --force was among them, at whatever position.
  const bool force = names.size() < arguments.size();
  if (names.size() != 2) {
    err << "Aufruf: memorandeur --import WÖRTER.tsv NAME [--force]\n";
    return kWrongUse;
  }
  const std::string& words = names[0];
  std::string target = WithoutEnding(platform::FromUtf8(names[1])) + ".LRN";
  // An unusable name comes back empty, which is tested next.
  screen::CheckFileName(target);
  if (target.empty())
    return Fail(err,
                "„" + names[1] + "“ taugt nicht als Name: höchstens acht Buchstaben, Ziffern, - oder _.");
  // An existing file of that name, in whatever case, is the one that --force replaces.
  const std::string onDisk = screen::FileOnDisk(target);
  // Taking the spelling on disk avoids a second file that differs only in case.
  if (!onDisk.empty()) target = onDisk;
  const std::string shown = platform::ToUtf8(target);
  // Refused before the list is read, so an existing file stays untouched without --force.
  if (!force && !onDisk.empty()) return Fail(err, shown + " gibt es schon; --force überschreibt die Datei.");
  const std::optional<std::string> text = ReadTextFile(words);
  if (!text) return Fail(err, words + " kann nicht gelesen werden.");
  // Fills the shared learning set, which is encoded below; an empty text means success. The target
  // is written only after the list has been accepted.
  const std::string problem = ReadWordList(*text);
  if (!problem.empty()) return Fail(err, words + ": " + problem);
  if (!WriteReplacing(target, EncodeLearningSet(TheLearningSet())))
    return Fail(err, shown + " kann nicht geschrieben werden.");
  return 0;
}

int ExportCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1) {
    err << "Aufruf: memorandeur --export NAME.LRN\n";
    return kWrongUse;
  }
  const std::string& name = arguments[0];
  const FileContents file = ReadLearningFile(platform::FromUtf8(name));
  if (!file.opened) return Fail(err, name + " kann nicht gelesen werden.");
  // Clears the set before decoding into it.
  ResetLearningSet();
  const DecodeResult result = DecodeLearningSet(file.bytes, TheLearningSet());
  if (result == DecodeResult::BadFormat)
    return Fail(err, name + " ist keine Lernstoffdatei des Memorandeurs.");
  // A set decoded only in part is refused, so no shortened list is passed off as the whole.
  if (result == DecodeResult::Truncated || file.failed)
    return Fail(err, name + " ist unvollständig oder nicht ganz lesbar.");
  // The flush brings a write error to light before the stream is tested.
  out << WordListOfSet() << std::flush;
  if (!out) return Fail(err, "die Wortliste kann nicht ausgegeben werden.");
  return 0;
}

}  // namespace app
