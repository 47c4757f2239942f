/*
 * Feeds hand-made card tables to MakeLearningSets and checks what comes back: the encoded files,
 * the number of questions in each, and the cases that tell the user what was changed or skipped.
 * The call also leaves a set in the global TheLearningSet, which Text and the label checks read,
 * so they speak of the set made or decoded last. ImportReport turns the result into lines for the
 * user under a headline of counts.
 */
#include "app/transfer/card_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "platform/cp437.h"

using namespace app;
using namespace platform::literals;

namespace {

CardTable TableOf(std::vector<std::string> labels, std::vector<std::vector<std::string>> rows) {
  CardTable table;
  table.labels = std::move(labels);
  int line = 2;
  for (auto& texts : rows) table.cards.push_back({line++, std::move(texts)});
  return table;
}

// Reads question and field, both counted from 1, from the current set. The slice is padded to the
// field's width, so blanks at its end are dropped; blanks at the start stay visible to the tests.
std::string Text(int question, int field) {
  std::string text = FieldSlice(question, field);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return platform::ToUtf8(text);
}

}  // namespace

// What code page 437 lacks comes in as a learner would type it; decomposed accents are one
// letter; each changed text is told with its line.
TEST(CardImport, TextsAreComposedAndTransliterated) {
  const std::pair<std::string, std::string> cases[] = {
      {"aujourd’hui", "aujourd'hui"},
      {"le cœur", "le coeur"},
      {"5 €", "5 EUR"},
      {"„Hallo“ – “so” — ‚ja‘ …", "\"Hallo\" - \"so\" - 'ja' ..."},
      {"Erdős", "Erdos"},
      {"Москва", "Moskva"},
      {"cre\u0300me", "crème"},
      {"Bär, Æsop, ½ µ", "Bär, Æsop, ½ µ"},
      {"✓ ok", " ok"},
  };
  std::vector<std::vector<std::string>> rows;
  // The second cell is plain, so each reported change comes from the first.
  for (const auto& [source, stored] : cases) rows.push_back({source, "x"});
  const ImportedSets sets = MakeLearningSets(TableOf({"Wort", "Sinn"}, rows), false);
  ASSERT_EQ(sets.problem, "");
  ASSERT_EQ(sets.files.size(), 1u);
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Text(static_cast<int>(i) + 1, 1), cases[i].second) << cases[i].first;
    // Composing alone changes nothing the learner sees; nor does a text that fits.
    if (i != 6 && i != 7)
      expected.push_back("Zeile " + std::to_string(i + 2) + ": „" + cases[i].first + "“ wird „" +
                         cases[i].second + "“");
  }
  EXPECT_EQ(sets.cases, expected);
  // Nine cases less the two that are not reported: the composed accent and the text that already
  // fits.
  EXPECT_EQ(sets.changedTexts, 7);

  // A report shows a list's control characters as "?", so that the list cannot send the
  // terminal sequences of its own (a title, colours); the stored text keeps their glyphs.
  EXPECT_EQ(MakeLearningSets(TableOf({"A", "B"}, {{"\x1b]0;x\a\x1b[31mrot", "y"}}), false).cases,
            std::vector<std::string>{"Zeile 2: „?]0;x??[31mrot“ wird „←]0;x•←[31mrot“"});
}

TEST(CardImport, CutsBlankRowsAndLabelsAreTold) {
  CardTable table = TableOf({"Wort [Zeile 1, Spalte 2, Länge 5]", "Sinn [Zeile 2, Spalte 2, Länge 8]"},
                            {{"Nilpferd", "hippo"}, {"", "   "}, {}, {"Hund", ""}});
  table.labels = {"Wort", "Bedeutung…"};
  table.notes = {"Zeile 1: „#deck:Tiere“ übergangen."};
  const ImportedSets sets = MakeLearningSets(table, false);
  ASSERT_EQ(sets.problem, "");
  EXPECT_EQ(TheLearningSet().Field(2).Label, "Bedeutung...");
  ASSERT_EQ(sets.questions, std::vector<int>{2});
  EXPECT_EQ(Text(2, 1), "Hund");
  EXPECT_EQ(sets.blankQuestions, 2);
  EXPECT_EQ(sets.cases, (std::vector<std::string>{"Zeile 1: „#deck:Tiere“ übergangen.",
                                                   "Feldname „Bedeutung…“ wird „Bedeutung...“",
                                                   "Zeile 3 ist leer und wird übergangen.",
                                                   "Zeile 4 ist leer und wird übergangen."}));
  // The changed label counts as the one changed text. With two blank rows and one note that makes
  // the four lines under the headline.
  EXPECT_EQ(ImportReport(sets, "liste.csv"),
            (std::vector<std::string>{"liste.csv: 1 Text geändert, 2 leere Zeilen übergangen, 1 Hinweis:",
                                      "  Zeile 1: „#deck:Tiere“ übergangen.",
                                      "  Feldname „Bedeutung…“ wird „Bedeutung...“",
                                      "  Zeile 3 ist leer und wird übergangen.",
                                      "  Zeile 4 ist leer und wird übergangen."}));

  // Placed headings: texts are cut to their fields, and that is told too.
  const ImportedSets placed = MakeLearningSets(
      TableOf({"Wort [Zeile 1, Spalte 2, Länge 5]", "Sinn [Zeile 2, Spalte 2, Länge 8]"},
              {{"Nilpferd", "hippopotamus"}, {"Hund  ", "dog"}}),
      false);
  // Length 5 leaves "Nilpf" and length 8 leaves "hippopot". "Hund  " is also longer than 5, but it
  // loses only a blank at its end, which is not reported.
  EXPECT_EQ(placed.cases, (std::vector<std::string>{"Zeile 2: „Nilpferd“ wird „Nilpf“",
                                                     "Zeile 2: „hippopotamus“ wird „hippopot“"}));
  // With nothing to tell, the report is empty and has no headline either.
  EXPECT_EQ(ImportReport(MakeLearningSets(TableOf({"A", "B"}, {{"x", "y"}}), false), "x"),
            std::vector<std::string>{});

  // A label is cut to what a field's label may hold.
  const std::string longLabel(90, 'L');
  EXPECT_EQ(MakeLearningSets(TableOf({longLabel, "B"}, {{"x", "y"}}), false).cases,
            std::vector<std::string>{"Feldname „" + longLabel + "“ wird „" +
                                     longLabel.substr(0, kLabelBytes) + "“"});

  // A package's blank note is counted as a note, not as a line the package does not have.
  CardTable notes = TableOf({"A", "B"}, {{"x", "y"}, {"", ""}});
  notes.place = "Notiz";
  notes.places = "Notizen";
  EXPECT_EQ(ImportReport(MakeLearningSets(notes, false), "deck.apkg"),
            (std::vector<std::string>{"deck.apkg: 1 leere Notiz übergangen:",
                                      "  Notiz 3 ist leer und wird übergangen."}));
}

// A set's own export keeps its blank questions, so that it makes the same file again.
TEST(CardImport, BlankQuestionsOfASetsExportStay) {
  const ImportedSets sets = MakeLearningSets(
      TableOf({"A [Zeile 1, Spalte 2, Länge 10]", "B [Zeile 2, Spalte 2, Länge 10]"}, {{"x", "y"}, {"", ""}}),
      false);
  // The second question is blank and still counted, and nothing is reported about it, unlike the
  // blank rows under plain labels.
  EXPECT_EQ(sets.questions, std::vector<int>{2});
  EXPECT_EQ(sets.cases, std::vector<std::string>{});
}

TEST(CardImport, ListsWithoutLabelsGetFrageAntwortAndNumbers) {
  // The widest row sets the number of fields, here four. A list of single cells still gets two
  // fields, and a row of seven cells is refused with its line.
  ASSERT_EQ(MakeLearningSets(TableOf({}, {{"Hund"}, {"a", "b", "c", "d"}}), false).problem, "");
  const LearningSet& set = TheLearningSet();
  ASSERT_EQ(set.DefinedFields(), 4);
  EXPECT_EQ(set.Field(1).Label, "Frage");
  EXPECT_EQ(set.Field(2).Label, "Antwort");
  EXPECT_EQ(set.Field(4).Label, "Feld 4");
  EXPECT_EQ(MakeLearningSets(TableOf({}, {{"Hund"}}), false).problem, "");
  EXPECT_EQ(TheLearningSet().DefinedFields(), 2);
  EXPECT_EQ(MakeLearningSets(TableOf({}, {{"1", "2"}, {"1", "2", "3", "4", "5", "6", "7"}}), false).problem,
            "Zeile 3 hat 7 Spalten, höchstens 6 Felder sind möglich.");
}

TEST(CardImport, HtmlBecomesText) {
  CardTable table = TableOf({"<b>Vorderseite</b>", "Rückseite"}, {{"le&nbsp;chat<br>", "die <i>Katze</i>"}});
  table.html = true;
  const ImportedSets sets = MakeLearningSets(table, false);
  ASSERT_EQ(sets.problem, "");
  EXPECT_EQ(TheLearningSet().Field(1).Label, "Vorderseite");
  EXPECT_EQ(Text(1, 1), "le chat");
  EXPECT_EQ(Text(1, 2), "die Katze");
  EXPECT_EQ(sets.cases, std::vector<std::string>{});

  // A package's cards are its notes.
  table.place = "Notiz";
  // The reference is decoded first and the œ replaced afterwards, so the report quotes the decoded
  // text and not the markup.
  table.cards = {{7, {"c&oelig;ur", "Herz"}}};
  EXPECT_EQ(MakeLearningSets(table, false).cases, std::vector<std::string>{"Notiz 7: „cœur“ wird „coeur“"});
}

TEST(CardImport, MoreThanOneSetIsMadeOnlyWhenSplit) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= 250; ++i) rows.push_back({"Frage " + std::to_string(i), "x"});
  const CardTable table = TableOf({"A", "B"}, rows);
  const ImportedSets refused = MakeLearningSets(table, false);
  EXPECT_EQ(refused.problem, "250 Fragen, ein Lernstoff fasst höchstens 100; --split verteilt sie auf mehrere Lernstoffe.");
  EXPECT_TRUE(refused.files.empty());

  const ImportedSets sets = MakeLearningSets(table, true);
  ASSERT_EQ(sets.problem, "");
  // 250 questions fill two sets of 100 and leave 50 for the third.
  EXPECT_EQ(sets.questions, (std::vector<int>{100, 100, 50}));
  // Each file is a whole set: the same mask, its own questions.
  for (std::size_t s = 0; s < sets.files.size(); ++s) {
    // Making the sets leaves just one of them in the global set, so each file is decoded into a
    // fresh one before it is checked.
    ResetLearningSet();
    ASSERT_EQ(DecodeLearningSet(sets.files[s], TheLearningSet()), DecodeResult::Ok);
    // The counter stands one past the last question.
    EXPECT_EQ(TheLearningSet().QuestionCounter - 1, sets.questions[s]);
    EXPECT_EQ(TheLearningSet().Field(2).Label, "B");
    // The first questions of the three files are 1, 101 and 201.
    EXPECT_EQ(Text(1, 1), "Frage " + std::to_string(s * 100 + 1));
  }
  // Exactly 100 questions fill one set, and splitting must not add an empty second one.
  rows.resize(100);
  EXPECT_EQ(MakeLearningSets(TableOf({"A", "B"}, rows), true).questions, std::vector<int>{100});
}
