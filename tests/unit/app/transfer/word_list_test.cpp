#include "app/transfer/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/app_fixture.h"
#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/transfer/text_list.h"

using namespace app;
using namespace platform::literals;

namespace {

// Place of a field's box in the mask. The width includes the two edge columns, so a text of 10 has
// a box of 12.
struct Box {
  int left;
  int top;
  int width;
};

Box BoxOf(int f) {
  const MaskField& field = TheLearningSet().Field(f);
  return {field.BoxLeft, field.BoxTop, field.BoxWidth};
}

// EXPECT_EQ on boxes needs this operator.
bool operator==(const Box& a, const Box& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width;
}

// GoogleTest finds this function by its name and argument type and prints the numbers in a failure
// message instead of raw bytes.
void PrintTo(const Box& box, std::ostream* os) {
  *os << "{" << box.left << ", " << box.top << ", " << box.width << "}";
}

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

}  // namespace

TEST(WordList, PlainLabelsAreShared) {
  struct Layout {
    std::string header;
    std::vector<Box> boxes;
  };
  // The upper row takes the larger half of the fields: five are split 3 and 2. A row has 76
  // columns, and two stay free between neighbours, so two boxes get (76 - 2) / 2 = 37 and three
  // get (76 - 4) / 3 = 24, starting at 2, 28 and 54.
  const Layout layouts[] = {
      {"A\tB", {{2, 11, 76}, {2, 18, 76}}},
      {"A\tB\tC", {{2, 11, 37}, {41, 11, 37}, {2, 18, 76}}},
      {"A\tB\tC\tD\tE\tF",
       {{2, 11, 24}, {28, 11, 24}, {54, 11, 24}, {2, 18, 24}, {28, 18, 24}, {54, 18, 24}}},
      {"A\tB\tC\tD\tE", {{2, 11, 24}, {28, 11, 24}, {54, 11, 24}, {2, 18, 37}, {41, 18, 37}}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.header);
    ASSERT_EQ(ReadWordList(layout.header + "\n"), "");
    const LearningSet& set = TheLearningSet();
    // Five fields come after six in the table, so a sixth field left over from the previous layout
    // would show here.
    ASSERT_EQ(set.DefinedFields(), static_cast<int>(layout.boxes.size()));
    // Slices count from 1. With three fields the lengths 35, 35 and 74 give the starts 1, 36 and
    // 71.
    int start = 1;
    for (int f = 1; f <= set.DefinedFields(); ++f) {
      EXPECT_EQ(BoxOf(f), layout.boxes[static_cast<std::size_t>(f - 1)]) << "field " << f;
      // The slices follow one another in field order, as the mask editor packs them.
      EXPECT_EQ(set.Field(f).SliceStart, start);
      EXPECT_EQ(set.Field(f).SliceLength, set.Field(f).BoxWidth - 2);
      start += set.Field(f).SliceLength;
    }
    // A heading alone is a valid list; the counter names the next free question, so it is 1 when
    // there are none.
    EXPECT_EQ(set.QuestionCounter, 1);
  }
}

TEST(WordList, QuestionsAreCutToTheirFieldsAndTakeOnlyCodePage437) {
  ASSERT_EQ(
      ReadWordList("Wort [Zeile 1, Spalte 2, Länge 5]\tBedeutung [Zeile 2, Spalte 2, Länge 8, ungenau]\r\n"
                   "Bär\tbear\r\n"
                   "\r\n"
                   "Nilpferd\thippopotamus\r\n"
                   "Euro\t€ 5\n"
                   "nur\n"),
      "");
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.Field(1).Label, "Wort");
  EXPECT_EQ(set.Field(2).Label, "Bedeutung");
  EXPECT_EQ(set.Field(2).Lenient, 1);
  EXPECT_EQ(set.Field(1).Lenient, 0);
  ASSERT_EQ(set.QuestionCounter, 5);
  EXPECT_EQ(FieldSlice(1, 1), "Bär  "_cp.str());
  EXPECT_EQ(FieldSlice(2, 1), "Nilpf");
  EXPECT_EQ(FieldSlice(2, 2), "hippopot");
  EXPECT_EQ(FieldSlice(3, 2), "EUR 5   ");
  EXPECT_EQ(FieldSlice(4, 2), std::string(8, ' '));
  EXPECT_EQ(set.Record(1).size(), 160u);
}

// A spreadsheet whose used range reaches one column further, or an editor, leaves a tab at the
// end of each line: empty cells there are no further field and no further text.
TEST(WordList, TrailingTabsMakeNoColumns) {
  // The last line has two tabs too many. Extra cells count as a fault when they contain text, as
  // in the case with three columns under BadListsAreNamed.
  ASSERT_EQ(ReadWordList("Deutsch\tEnglisch\t\r\nder Hund\tdog\t\r\ndie Katze\tcat\t\t\n"), "");
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.DefinedFields(), 2);
  ASSERT_EQ(set.QuestionCounter, 3);
  EXPECT_EQ(FieldSlice(2, 2).substr(0, 4), "cat ");
}

// Line ends as Windows (CR LF), Unix (LF) and the old Macintosh (CR alone, as Excel for Mac
// still writes its tab-separated text) save them.
TEST(WordList, EveryKindOfLineEndEndsALine) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    // The doubled line end makes a blank line, which is no question. CR LF has to count as one
    // end: a CR left behind would become part of the last label or cell.
    ASSERT_EQ(ReadWordList("Deutsch\tEnglisch" + end + "der Hund\tdog" + end + end + "die Katze\tcat" + end),
              "");
    const LearningSet& set = TheLearningSet();
    EXPECT_EQ(set.Field(1).Label, "Deutsch");
    EXPECT_EQ(set.Field(2).Label, "Englisch");
    ASSERT_EQ(set.QuestionCounter, 3);
    EXPECT_EQ(FieldSlice(1, 2).substr(0, 4), "dog ");
    EXPECT_EQ(FieldSlice(2, 1).substr(0, 10), "die Katze ");
  }
}

TEST(WordList, HeadingsPlaceFieldsAndChooseTheirChecking) {
  ASSERT_EQ(
      ReadWordList(
          "Jahr [Zeile 1, Spalte 66, Länge 8, Zahl]\tEreignis [zeile 1, spalte 2, länge 60]\t"
          "Hinweis [ungenau, Zeile 2, Spalte 10, Länge 20]\tNotiz [privat] [Zeile 2, Spalte 40, Länge 10]\n"
          "1492\tAmerika\n"),
      "");
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(BoxOf(1), (Box{66, 11, 10}));
  EXPECT_EQ(BoxOf(2), (Box{2, 11, 62}));
  EXPECT_EQ(BoxOf(3), (Box{10, 18, 22}));
  EXPECT_EQ(set.Field(1).Numeric, 1);
  EXPECT_EQ(set.Field(3).Lenient, 1);
  EXPECT_EQ(set.Field(4).Label, "Notiz [privat]");
  // Rows are ordered by column and not by heading: field 2 at column 2 comes before field 1 at
  // column 66.
  EXPECT_EQ(set.Row(1, 1), 2);
  EXPECT_EQ(set.Row(1, 2), 1);
  EXPECT_EQ(set.Row(2, 1), 3);
  EXPECT_EQ(set.Row(2, 2), 4);
}

TEST(WordList, HeadingsPlaceFieldsOnlyWhenEveryOneIsPlaced) {
  // Places are all or nothing, since a field without one could not be fitted in among the placed
  // ones.
  EXPECT_EQ(ReadWordList("A [Zeile 1, Spalte 2, Länge 10]\tB\n"),
            "die Kopfzeile nennt Zeile, Spalte und Länge nicht bei jedem Feld.");
  // A bracket of other words is part of the label.
  ASSERT_EQ(ReadWordList("A [privat]\tB [Zeile 1]x\n"), "");
  EXPECT_EQ(TheLearningSet().Field(1).Label, "A [privat]");
  EXPECT_EQ(TheLearningSet().Field(2).Label, "B [Zeile 1]x");
}

TEST(WordList, BadListsAreNamed) {
  struct Case {
    std::string list;
    std::string problem;
  };
  const std::string place = " [Zeile 1, Spalte 2, Länge 10]\tB [Zeile 2, Spalte 2, Länge 10]\n";
  const Case cases[] = {
      {"", "die Kopfzeile mit den Feldnamen fehlt."},
      {"\nHund\tdog\n", "die Kopfzeile mit den Feldnamen fehlt."},
      // A spreadsheet's "text" in its Windows code page, or UTF-16 without its byte-order mark.
      {"A\tB\nder B\xe4"
       "r\tbear\n",
       "Zeile 2 ist kein UTF-8-Text; bitte die Wortliste als UTF-8 speichern."},
      {std::string("A\0\t\0B\0\n\0", 8), "Zeile 1 ist kein UTF-8-Text; bitte die Wortliste als UTF-8 speichern."},
      {std::string("A\tB\nx\ty\n\0\n", 11),
       "Zeile 3 ist kein UTF-8-Text; bitte die Wortliste als UTF-8 speichern."},
      {"A\tB\tC\tD\tE\tF\tG\n", "die Kopfzeile nennt 7 Felder, höchstens 6 sind möglich."},
      {"Wort\n", "die Kopfzeile nennt nur ein Feld, eine Eingabemaske braucht mindestens zwei."},
      {"A\tB\nx\ty\n\nx\ty\tz\n", "Zeile 4 hat 3 Spalten, die Kopfzeile nur 2."},
      {"A\tB\n" + Lines(101, "x\ty\n"), "101 Fragen, ein Lernstoff fasst höchstens 100; --split verteilt sie auf mehrere Lernstoffe."},
      {"A [Zeile 3, Spalte 2, Länge 10]\tB [Zeile 2, Spalte 2, Länge 10]\n",
       "Feld 1: die Zeile muss 1 oder 2 sein."},
      {"A [Zeile 1, Spalte 2, Länge 1]\tB [Zeile 2, Spalte 2, Länge 10]\n",
       "Feld 1: die Länge muss zwischen 2 und 74 liegen."},
      {"A [Zeile 1, Spalte 2, Länge 75]\tB [Zeile 2, Spalte 2, Länge 10]\n",
       "Feld 1: die Länge muss zwischen 2 und 74 liegen."},
      {"A [Zeile 1, Spalte 3, Länge 74]\tB [Zeile 2, Spalte 2, Länge 10]\n",
       "Feld 1 ragt über den Rand der Maske hinaus."},
      {"A [Zeile 1, Spalte 2, Länge 10]\tB [Zeile 1, Spalte 15, Länge 10]\n", "Feld 2 überdeckt Feld 1."},
      {"A [Zeile 2, Spalte 2, Länge 10]\tB [Zeile 2, Spalte 20, Länge 10]\n",
       "die obere Zeile der Maske hat kein Feld."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list.substr(0, 60));
    EXPECT_EQ(ReadWordList(c.list), c.problem);
  }
  // The edge of the mask itself is allowed: boxes touching each other and the last column.
  EXPECT_EQ(ReadWordList("A [Zeile 1, Spalte 2, Länge 10]\tB [Zeile 1, Spalte 16, Länge 60]\n"), "");
  EXPECT_EQ(ReadWordList("A" + place + Lines(100, "x\ty\n")), "");
}

// A set as the program makes it: fields the editor has centred and narrowed, a field in the
// lower row before one of the upper row, learning options, texts with blanks at the front,
// glyphs of the control range and a label with a bracket of its own.
TEST(WordList, ListOfASetReadsBackToTheSameFile) {
  ResetLearningSet();
  apptest::DefineField(1, 5, 18, 1, 30, "Bedeutung [engl.]");
  apptest::DefineField(2, 12, 11, 31, 20, "Wort");
  apptest::DefineField(3, 36, 11, 51, 10, "Jahr");
  LearningSet& set = TheLearningSet();
  set.Field(1).Lenient = 1;
  set.Field(3).Numeric = 1;
  set.Rows.fill(0);
  set.Row(1, 1) = 2;
  set.Row(1, 2) = 3;
  set.Row(2, 1) = 1;
  set.FieldCountWord = 4;
  const std::string bear = "Bär"_cp;
  const std::string sharpS = "ß\u00A0"_cp;
  const std::vector<std::vector<std::string>> questions = {
      {"  bear (animal)", bear, "1984"}, {"\x09 \x01\x0d\x0a\x1b x", sharpS, ""}, {"", "", ""}};
  for (std::size_t q = 0; q < questions.size(); ++q)
    for (std::size_t f = 0; f < 3; ++f)
      StoreFieldSlice(static_cast<int>(q) + 1, static_cast<int>(f) + 1, questions[q][f]);
  set.QuestionCounter = 4;
  const std::string file = EncodeLearningSet(set);

  const std::string list = WordListOfSet();
  EXPECT_EQ(list.substr(0, list.find('\n')),
            "Bedeutung [engl.] [Zeile 2, Spalte 5, Länge 30, ungenau]\tWort [Zeile 1, Spalte 12, Länge 20]\t"
            "Jahr [Zeile 1, Spalte 36, Länge 10, Zahl]");
  EXPECT_NE(list.find("\n  bear (animal)\tBär\t1984\n"), std::string::npos) << list;
  ASSERT_EQ(ReadWordList(list), "");
  EXPECT_EQ(EncodeLearningSet(TheLearningSet()), file);
}

// The questions alone go to trainers that know no quoting, so a text is quoted there only where
// the import would not read it back, as where a comma on the first line opens what reads as a
// quoted cell across the tab.
TEST(WordList, ListsForOtherTrainersReadBackTheirTexts) {
  using Questions = std::vector<std::vector<std::string>>;
  struct Case {
    Questions questions;
    std::string plain;
  };
  const Case cases[] = {
      {{{"He said \"hi\"", "x"}}, "He said \"hi\"\tx\n"},
      {{{"\"Ha\" hi", "x"}}, "\"Ha\" hi\tx\n"},
      {{{"\"Ha\"", "x"}}, "\"\"\"Ha\"\"\"\tx\n"},
      {{{"x,\"y", "z\""}}, "\"x,\"\"y\"\t\"z\"\"\"\n"},
      {{{"\"Ha,\"l$lo]", "Jahr [Zeeich\""}}, "\"\"\"Ha,\"\"l$lo]\"\t\"Jahr [Zeeich\"\"\"\n"},
      {{{"a;\"b", "c\"", "d"}}, "a;\"b\tc\"\td\n"},
      {{{"x,\"y", "z"}, {"u", "v\""}}, "\"x,\"\"y\"\tz\nu\tv\"\n"},
  };
  for (const Case& c : cases) {
    ResetLearningSet();
    LearningSet& set = TheLearningSet();
    set.Rows.fill(0);
    const int fields = static_cast<int>(c.questions[0].size());
    for (int f = 1; f <= fields; ++f) {
      apptest::DefineField(f, 1 + 21 * (f - 1), 11, 1 + 20 * (f - 1), 20);
      set.Row(1, f) = static_cast<std::int16_t>(f);
    }
    set.FieldCountWord = static_cast<std::int16_t>(fields + 1);
    for (std::size_t q = 0; q < c.questions.size(); ++q)
      for (int f = 1; f <= fields; ++f)
        StoreFieldSlice(static_cast<int>(q) + 1, f, c.questions[q][static_cast<std::size_t>(f) - 1]);
    set.QuestionCounter = static_cast<std::int16_t>(c.questions.size() + 1);
    const std::string plain = WordListOfSet(ListForm::Plain);
    EXPECT_EQ(plain, c.plain);
    ListOptions noHeader;
    noHeader.noHeader = true;
    for (const auto& [list, options] :
         {std::pair{plain, noHeader}, std::pair{WordListOfSet(ListForm::Anki), ListOptions{}}}) {
      const auto table = ReadTextList(list, options);
      ASSERT_TRUE(std::holds_alternative<CardTable>(table)) << list;
      Questions texts;
      for (const SourceCard& card : std::get<CardTable>(table).cards) texts.push_back(card.texts);
      EXPECT_EQ(texts, c.questions) << list;
    }
  }
}

// A label line where a semicolon before a quote would open what reads as a quoted cell across
// the tab, which made the import take semicolons for the separator.
TEST(WordList, LabelsWithSemicolonsAndQuotesReadBack) {
  ResetLearningSet();
  apptest::DefineField(1, 2, 11, 1, 20, ":D/utsc;\"\"\"en_MW");
  apptest::DefineField(2, 30, 11, 21, 20, "\";Fnfc");
  LearningSet& set = TheLearningSet();
  set.Rows.fill(0);
  set.Row(1, 1) = 1;
  set.Row(1, 2) = 2;
  set.FieldCountWord = 3;
  StoreFieldSlice(1, 2, "eup");
  set.QuestionCounter = 2;
  const std::string file = EncodeLearningSet(set);
  ASSERT_EQ(ReadWordList(WordListOfSet()), "");
  EXPECT_EQ(EncodeLearningSet(TheLearningSet()), file);
}
