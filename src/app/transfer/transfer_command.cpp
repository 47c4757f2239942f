/*
 * Carries out the two transfers of the command line. An import splits its arguments, settles the
 * set's file name, reads the cards from a list or an Anki package, turns them into the bytes of
 * one or more sets and writes those. Nothing is written until the arguments, the cards and the
 * targets have passed their checks. An export takes the other way: it decodes a set file into the
 * one global learning set and prints the word list made from it. Both return 0 on success, 1 for a
 * failure told on err, and 2 after printing the usage line.
 */
#include "app/transfer/transfer_command.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "app/set/learning_file_format.h"
#include "app/set/learning_files.h"
#include "app/set/learning_set.h"
#include "app/transfer/anki_package.h"
#include "app/transfer/card_import.h"
#include "app/transfer/list_text.h"
#include "app/transfer/text_list.h"
#include "app/transfer/word_list.h"
#include "platform/cp437.h"
#include "screen/filenames.h"
#include "screen/text.h"

namespace app {

namespace {

constexpr int kFailed = 1;
constexpr int kWrongUse = 2;
constexpr std::size_t kSplitBaseLength = 6;  // and two digits, as a DOS name allows

constexpr const char* kImportUsage =
    "Aufruf: memorandeur --import WÖRTER.tsv NAME [--force] [--no-header] [--labels A,B,…] [--html] "
    "[--split]";
constexpr const char* kExportUsage = "Aufruf: memorandeur --export NAME.LRN [--format anki] [--no-header]";

int Fail(std::ostream& err, const std::string& message) {
  err << "memorandeur: " << message << '\n';
  return kFailed;
}

// The names of a call and its options: those in flags stand alone, those in valued take the
// next argument.
struct Call {
  // In the order given. An argument that is no known option lands here too: "a.tsv VERBEN --forse"
  // makes three names, and the import answers with its usage line.
  std::vector<std::string> names;
  std::set<std::string> flags;
  std::map<std::string, std::string> values;
  bool complete = true;  // no valued option at the end without its value
};

// The arguments "a.tsv --labels A,B VERBEN" give the names a.tsv and VERBEN and the value "A,B"
// for --labels. A valued option takes whatever follows it, even another option's name, and when it
// is repeated the last value counts.
Call ParseCall(const std::vector<std::string>& arguments, const std::set<std::string>& flags,
               const std::set<std::string>& valued) {
  Call call;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (flags.contains(argument)) {
      call.flags.insert(argument);
    } else if (valued.contains(argument)) {
      if (i + 1 == arguments.size()) call.complete = false;
      else call.values[argument] = arguments[++i];
    } else {
      call.names.push_back(argument);
    }
  }
  return call;
}

// Binary mode hands the bytes on unchanged, as DecodeListBytes has to judge their encoding. An
// empty file gives an empty string; nothing comes back only when opening or reading failed.
std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A read error (a folder given for the list) comes as an exception from the stream buffer.
  try {
    // The braces matter: with parentheses this line would declare a function instead of a string.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
  } catch (const std::ios_base::failure&) {
    return std::nullopt;
  }
}

// The name may come as --export takes it, with the set file's ending.
std::string WithoutEnding(std::string name) {
  // The ending is recognised in any case, the rest keeps its spelling: "Verben.lrn" becomes
  // "Verben".
  if (screen::UpperText(name).ends_with(".LRN")) name.resize(name.size() - 4);
  return name;
}

bool IsAnkiPackage(const std::string& path) {
  const std::string upper = screen::UpperText(path);
  return upper.ends_with(".APKG") || upper.ends_with(".COLPKG");
}

// Empty parts are kept, so that each label stays with its column: "A,,C" gives three labels, the
// middle one empty, and an empty text gives one empty label.
std::vector<std::string> SplitLabels(std::string_view labels) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t comma = labels.find(',');
    parts.push_back(screen::Trimmed(labels.substr(0, comma)));
    if (comma == std::string_view::npos) return parts;
    labels.remove_prefix(comma + 1);
  }
}

// The cards of the file, or what keeps it from being read.
std::variant<CardTable, std::string> ReadCards(const std::string& path, const Call& call) {
  if (IsAnkiPackage(path)) {
    // A package names its fields itself; the options for lists would go unheeded.
    if (call.flags.contains("--no-header") || call.values.contains("--labels"))
      return path +
             ": --no-header und --labels gelten nur für Wortlisten, ein Anki-Paket nennt seine Felder "
             "selbst.";
    std::variant<CardTable, std::string> package = ReadAnkiPackage(path);
    if (const auto* problem = std::get_if<std::string>(&package)) return path + ": " + *problem;
    return package;
  }
  const std::optional<std::string> bytes = ReadTextFile(path);
  if (!bytes) return path + " kann nicht gelesen werden.";
  const ListText text = DecodeListBytes(*bytes);
  if (!text.problem.empty()) return path + ": " + text.problem;
  ListOptions options;
  options.noHeader = call.flags.contains("--no-header");
  options.html = call.flags.contains("--html");
  // Set only when the option was given, since labels that are present also make the first line a
  // question.
  if (call.values.contains("--labels")) options.labels = SplitLabels(call.values.at("--labels"));
  std::variant<CardTable, std::string> table = ReadTextList(text.utf8, options);
  if (const auto* problem = std::get_if<std::string>(&table)) return path + ": " + *problem;
  return table;
}

// The file that NAME (code page 437) stands for: an existing file of that name, in whatever
// case, is the one that --force replaces.
struct Target {
  std::string name;
  bool exists = false;
};

// For an existing file the name becomes the spelling on disk, so that writing replaces that file
// instead of adding a second one that differs only in case.
Target TargetOf(const std::string& name) {
  const std::string onDisk = screen::FileOnDisk(name);
  return onDisk.empty() ? Target{name, false} : Target{onDisk, true};
}

// The targets stand in the order of the sets, numbered from 1: base "VOKABELN" with two sets gives
// VOKABE01.LRN and VOKABE02.LRN, base "ABC" gives ABC01.LRN and ABC02.LRN.
std::vector<Target> SplitTargets(const std::string& base, std::size_t count) {
  std::vector<Target> targets;
  for (std::size_t i = 1; i <= count; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    targets.push_back(TargetOf(base.substr(0, kSplitBaseLength) + number + ".LRN"));
  }
  return targets;
}

}  // namespace

int ImportCommand(const std::vector<std::string>& arguments, std::ostream&, std::ostream& err) {
  const Call call = ParseCall(arguments, {"--force", "--no-header", "--html", "--split"}, {"--labels"});
  if (call.names.size() != 2 || !call.complete) {
    err << kImportUsage << '\n';
    return kWrongUse;
  }
  const bool force = call.flags.contains("--force");
  const bool split = call.flags.contains("--split");
  const std::string& words = call.names[0];
  // File names are handled in code page 437 from here on; messages turn them back into UTF-8.
  std::string base = WithoutEnding(platform::FromUtf8(call.names[1]));
  std::string checked = base + ".LRN";
  // Works on its argument in place and leaves it empty when the name cannot be used. The base is
  // then taken anew from the checked form, so that split names build on it as well.
  screen::CheckFileName(checked);
  if (checked.empty())
    return Fail(err, InQuotes(call.names[1]) +
                         " taugt nicht als Name: höchstens acht Zeichen, nur die Buchstaben A bis Z ohne "
                         "Umlaute und ß, Ziffern, - und _.");
  base = WithoutEnding(checked);
  const Target single = TargetOf(checked);
  const auto refused = [&](const Target& target) {
    return Fail(err, platform::ToUtf8(target.name) + " gibt es schon; --force überschreibt die Datei.");
  };
  // Refuses before the cards are read. With --split this name itself is not written, and the
  // numbered ones are known only once the sets are counted.
  if (!split && !force && single.exists) return refused(single);

  std::variant<CardTable, std::string> table = ReadCards(words, call);
  if (const auto* problem = std::get_if<std::string>(&table)) return Fail(err, *problem);
  const ImportedSets sets = MakeLearningSets(std::get<CardTable>(table), split);
  if (!sets.problem.empty()) return Fail(err, words + ": " + sets.problem);

  // Target i belongs to sets.files[i] and sets.questions[i]; without --split there is just the
  // first.
  const std::vector<Target> targets = split ? SplitTargets(base, sets.files.size()) : std::vector{single};
  // All targets are checked before the first is written, so a refusal leaves no part of the sets
  // behind.
  for (const Target& target : targets)
    if (!force && target.exists) return refused(target);
  for (const std::string& line : ImportReport(sets, words)) err << "memorandeur: " << line << '\n';
  std::string made;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string shown = platform::ToUtf8(targets[i].name);
    // A failed write ends the import; files written earlier in this loop stay.
    if (!WriteReplacing(targets[i].name, sets.files[i])) return Fail(err, shown + " kann nicht geschrieben werden.");
    made += (i == 0 ? "" : ", ") + shown + " (" + std::to_string(sets.questions[i]) + " Fragen)";
  }
  if (split) err << "memorandeur: geschrieben: " << made << ".\n";
  return 0;
}

int ExportCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Call call = ParseCall(arguments, {"--no-header"}, {"--format"});
  if (call.names.size() != 1 || !call.complete) {
    err << kExportUsage << '\n';
    return kWrongUse;
  }
  const auto format = call.values.find("--format");
  if (format != call.values.end() && format->second != "anki")
    return Fail(err, "--format kennt nur anki, nicht „" + format->second + "“.");
  // Any other format has been refused above, so the option's presence is enough.
  const bool anki = format != call.values.end();
  const bool plain = call.flags.contains("--no-header");
  const std::string& name = call.names[0];
  FileContents file = ReadLearningFile(platform::FromUtf8(name));
  // NAME alone stands for NAME.LRN, as --import takes it, where there is no file NAME.
  if (!file.opened && name.find('.') == std::string::npos)
    file = ReadLearningFile(platform::FromUtf8(name) + ".LRN");
  if (!file.opened) return Fail(err, name + " kann nicht gelesen werden.");
  // Decoding fills the global set that WordListOfSet reads below, so the reset has to come first
  // and the output last.
  ResetLearningSet();
  const DecodeResult result = DecodeLearningSet(file.bytes, TheLearningSet());
  if (result == DecodeResult::BadFormat)
    return Fail(err, name + " ist keine Lernstoffdatei des Memorandeurs.");
  // Half a set is not exported: the check stands before the first output, so out stays empty on
  // failure.
  if (result == DecodeResult::Truncated || file.failed)
    return Fail(err, name + " ist unvollständig oder nicht ganz lesbar.");
  // The two options choose among four forms: "--format anki --no-header" gives AnkiWithoutLabels,
  // no option gives Own. Flushing brings a write error, such as a full disk, to light before the
  // stream is tested.
  out << WordListOfSet(anki ? (plain ? ListForm::AnkiWithoutLabels : ListForm::Anki)
                            : (plain ? ListForm::Plain : ListForm::Own))
      << std::flush;
  if (!out) return Fail(err, "die Wortliste kann nicht ausgegeben werden.");
  return 0;
}

}  // namespace app
