/*
 * Turns a CardTable into encoded learning set files and records what had to change. The headings
 * define the mask in the one global learning set; the questions are then read against that mask's
 * field lengths, and only when all of them have been accepted are they stored and encoded, set by
 * set. A problem ends the work with a sentence in sets.problem; mere changes are counted and
 * described in sets.cases, which ImportReport shortens for display. The global set is the
 * workspace, so its content is replaced.
 */
#include "app/transfer/card_import.h"

#include <algorithm>

#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/transfer/code_page_text.h"
#include "app/transfer/field_heading.h"
#include "app/transfer/heading_mask.h"
#include "app/transfer/html_text.h"
#include "platform/cp437.h"
#include "screen/text.h"

namespace app {

namespace {

constexpr std::size_t kShownCases = 5;
constexpr std::size_t kMostSets = 99;  // two digits number them

using Question = std::vector<std::string>;  // code page 437, one text per field

std::string LineName(const CardTable& table, int line) { return table.place + " " + std::to_string(line); }

std::string Counted(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The labels a list without a label line gets: as many as its widest line has texts.
std::vector<std::string> DefaultLabels(const CardTable& table) {
  // Starts at two, so a one-column list still gets a question and an answer; with a widest line of
  // four texts the labels are Frage, Antwort, Feld 3 and Feld 4.
  std::size_t count = 2;
  for (const SourceCard& card : table.cards) count = std::max(count, card.texts.size());
  std::vector<std::string> labels = {"Frage", "Antwort"};
  for (std::size_t i = labels.size(); i < count; ++i) labels.push_back("Feld " + std::to_string(i + 1));
  return labels;
}

std::string WidestLine(const CardTable& table) {
  // Needs at least one card; MakeLearningSets calls this only after finding one that is too wide.
  // Of equally wide lines the first is named.
  const auto widest = std::max_element(table.cards.begin(), table.cards.end(),
                                       [](const SourceCard& a, const SourceCard& b) {
                                         return a.texts.size() < b.texts.size();
                                       });
  return LineName(table, widest->line) + " hat " + std::to_string(widest->texts.size()) + " Spalten, höchstens " +
         std::to_string(kMaxListFields) + " Felder sind möglich.";
}

// The text in code page 437 as its field keeps it, and the case to report when that is not
// what the source says.
std::string StoredText(const std::string& source, std::size_t fieldLength, const std::string& where,
                       ImportedSets& sets) {
  // Cut after the conversion, since fieldLength counts code page 437 characters of one byte, not
  // UTF-8 bytes.
  std::string stored = CodePage437Text(source).substr(0, fieldLength);
  screen::TrimRight(stored);
  // Trailing blanks are trimmed on both sides, so that losing them is not reported as a change.
  // The comparison is in UTF-8: a character that code page 437 lacks and a text cut at the field's
  // end both show up as a difference.
  std::string meant = ComposedText(source);
  screen::TrimRight(meant);
  const std::string shown = platform::ToUtf8(stored);
  if (shown != meant) {
    ++sets.changedTexts;
    sets.cases.push_back(where + ": " + InQuotes(meant) + " wird " + InQuotes(shown));
  }
  return stored;
}

std::string HeadingText(const std::string& label, ImportedSets& sets) {
  const std::string heading = CodePage437Text(label);
  if (platform::ToUtf8(heading) != ComposedText(label)) {
    ++sets.changedTexts;
    sets.cases.push_back("Feldname " + InQuotes(ComposedText(label)) + " wird " + InQuotes(platform::ToUtf8(heading)));
  }
  return heading;
}

// A label longer than a field's label may be is cut by the mask, which is told as well.
void ReportCutLabels(const std::vector<std::string>& headings, ImportedSets& sets) {
  for (std::size_t i = 0; i < headings.size(); ++i) {
    std::string label = ParseHeading(headings[i]).label;
    screen::TrimRight(label);
    // Read from the global set, so DefineMask must have run with these same headings. Fields are
    // numbered from 1, headings from 0.
    const std::string& kept = TheLearningSet().Field(static_cast<int>(i) + 1).Label;
    if (kept == label) continue;
    ++sets.changedTexts;
    sets.cases.push_back("Feldname " + InQuotes(platform::ToUtf8(label)) + " wird " +
                         InQuotes(platform::ToUtf8(kept)));
  }
}

// A list whose every heading places its field is a set's own export: a blank question there is
// one of the set's, kept so that the list makes the same set file again.
bool IsExportOfASet(const std::vector<std::string>& headings) {
  return std::all_of(headings.begin(), headings.end(),
                     [](const std::string& heading) { return ParseHeading(heading).Placed(); });
}

std::string ReadQuestions(const CardTable& table, bool keepBlank, std::vector<Question>& questions,
                          ImportedSets& sets) {
  const LearningSet& set = TheLearningSet();
  const int fields = set.DefinedFields();
  for (const SourceCard& card : table.cards) {
    // A line with fewer texts is accepted; nothing is stored for its remaining fields.
    if (card.texts.size() > static_cast<std::size_t>(fields))
      return LineName(table, card.line) + " hat " + std::to_string(card.texts.size()) + " Spalten, die Kopfzeile nur " +
             std::to_string(fields) + ".";
    Question question;
    for (std::size_t f = 0; f < card.texts.size(); ++f) {
      const std::string text = table.html ? HtmlToText(card.texts[f]) : card.texts[f];
      const auto length = static_cast<std::size_t>(set.Field(static_cast<int>(f) + 1).SliceLength);
      question.push_back(StoredText(text, length, LineName(table, card.line), sets));
    }
    // Tested on the stored texts, so a line of blanks counts as empty, and so does one without any
    // text.
    if (!keepBlank &&
        std::all_of(question.begin(), question.end(), [](const std::string& t) { return t.empty(); })) {
      ++sets.blankQuestions;
      sets.cases.push_back(LineName(table, card.line) + " ist leer und wird übergangen.");
      continue;
    }
    questions.push_back(std::move(question));
  }
  return "";
}

void StoreQuestions(std::vector<Question>::const_iterator begin, std::vector<Question>::const_iterator end) {
  LearningSet& set = TheLearningSet();
  for (auto question = begin; question != end; ++question) {
    const int record = set.QuestionCounter++;
    for (std::size_t f = 0; f < question->size(); ++f)
      StoreFieldSlice(record, static_cast<int>(f) + 1, (*question)[f]);
  }
}

}  // namespace

std::string InQuotes(std::string_view text) {
  std::string shown;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = platform::DecodeUtf8(text, pos);
    // The least code point that needs a sequence of this many bytes: fewer would be an overlong form.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // Control characters could act on a terminal instead of being read, so they are replaced as
    // well.
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    // DecodeUtf8 moves pos past the sequence, so pos - start is its length and picks the entry in
    // kLeast: two bytes that decode to 0x41 are below 0x80 and become one question mark.
    const bool invalid = c == static_cast<char32_t>(-1) || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ||
                         c < kLeast[pos - start];
    shown += control || invalid ? std::string("?") : std::string(text.substr(start, pos - start));
  }
  return "„" + shown + "“";
}

ImportedSets MakeLearningSets(const CardTable& table, bool split) {
  ImportedSets sets;
  // The table's notes come first among the cases and have no counter of their own; ImportReport
  // finds their number by subtraction.
  sets.cases = table.notes;
  sets.blankPlaces[0] = table.place;
  sets.blankPlaces[1] = table.places;
  const bool named = !table.labels.empty();
  // Checked before the mask is built, so that the message can name the line at fault. With labels,
  // ReadQuestions compares each line with the mask instead.
  if (!named &&
      std::any_of(table.cards.begin(), table.cards.end(),
                  [](const SourceCard& c) { return c.texts.size() > static_cast<std::size_t>(kMaxListFields); })) {
    sets.problem = WidestLine(table);
    return sets;
  }
  std::vector<std::string> headings;
  for (const std::string& label : named ? table.labels : DefaultLabels(table))
    headings.push_back(HeadingText(table.html ? HtmlToText(label) : label, sets));
  ResetLearningSet();
  sets.problem = DefineMask(headings);
  if (!sets.problem.empty()) return sets;
  ReportCutLabels(headings, sets);
  std::vector<Question> questions;
  sets.problem = ReadQuestions(table, IsExportOfASet(headings), questions, sets);
  if (!sets.problem.empty()) return sets;

  // All questions are read before the first is stored, as their number after skipping blank ones
  // decides whether one set is enough.
  const std::size_t perSet = static_cast<std::size_t>(kMaxQuestions);
  if (questions.size() > perSet && !split) {
    sets.problem = std::to_string(questions.size()) + " Fragen, ein Lernstoff fasst höchstens " +
                   std::to_string(kMaxQuestions) + "; --split verteilt sie auf mehrere Lernstoffe.";
    return sets;
  }
  if (questions.size() > perSet * kMostSets) {
    sets.problem = std::to_string(questions.size()) + " Fragen, auch --split macht höchstens " +
                   std::to_string(kMostSets) + " Lernstoffe zu " + std::to_string(kMaxQuestions) + " Fragen.";
    return sets;
  }
  std::size_t from = 0;
  // Runs at least once, so a list without questions still yields one set file.
  do {
    const std::size_t to = std::min(questions.size(), from + perSet);
    // The first round uses the mask already defined for reading; each later one starts from a
    // reset set and needs the mask anew.
    if (from > 0) {
      ResetLearningSet();
      DefineMask(headings);
    }
    StoreQuestions(questions.begin() + static_cast<std::ptrdiff_t>(from),
                   questions.begin() + static_cast<std::ptrdiff_t>(to));
    sets.files.push_back(EncodeLearningSet(TheLearningSet()));
    sets.questions.push_back(static_cast<int>(to - from));
    from = to;
  } while (from < questions.size());
  return sets;
}

std::vector<std::string> ImportReport(const ImportedSets& sets, const std::string& source) {
  if (sets.cases.empty()) return {};
  std::vector<std::string> parts;
  if (sets.changedTexts > 0) parts.push_back(Counted(sets.changedTexts, "Text geändert", "Texte geändert"));
  if (sets.blankQuestions > 0)
    parts.push_back(Counted(sets.blankQuestions, "leere " + sets.blankPlaces[0] + " übergangen",
                            "leere " + sets.blankPlaces[1] + " übergangen"));
  // Every changed text and every skipped question has exactly one case, so what is left are the
  // table's notes: 7 cases with 3 changes and 1 blank question leave 3.
  const int notes = static_cast<int>(sets.cases.size()) - sets.changedTexts - sets.blankQuestions;
  if (notes > 0) parts.push_back(Counted(notes, "Hinweis", "Hinweise"));
  std::string summary = source + ": ";
  for (std::size_t i = 0; i < parts.size(); ++i) summary += (i == 0 ? "" : ", ") + parts[i];
  std::vector<std::string> lines = {summary + ":"};
  for (std::size_t i = 0; i < std::min(kShownCases, sets.cases.size()); ++i) lines.push_back("  " + sets.cases[i]);
  if (sets.cases.size() > kShownCases)
    lines.push_back("  … und " + std::to_string(sets.cases.size() - kShownCases) + " weitere.");
  return lines;
}

}  // namespace app
