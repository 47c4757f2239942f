#include "app/transfer/text_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace app;

namespace {

using Texts = std::vector<std::string>;

struct Read {
  Texts labels = {};
  std::vector<Texts> cards = {};
  std::vector<int> lines = {};
  bool html = false;
  Texts notes = {};
};

bool operator==(const Read& a, const Read& b) {
  return a.labels == b.labels && a.cards == b.cards && a.lines == b.lines && a.html == b.html &&
         a.notes == b.notes;
}

void PrintTo(const Read& read, std::ostream* os) {
  const auto print = [os](const Texts& texts) {
    *os << "[";
    for (const std::string& text : texts) *os << "«" << text << "»";
    *os << "]";
  };
  *os << "labels ";
  print(read.labels);
  *os << " cards ";
  for (const Texts& card : read.cards) print(card);
  *os << " lines";
  for (const int line : read.lines) *os << " " << line;
  *os << (read.html ? " html" : "") << " notes ";
  print(read.notes);
}

// The table the list gives, or its problem as the only note.
Read ReadOf(const std::string& text, const ListOptions& options = {}) {
  const std::variant<CardTable, std::string> result = ReadTextList(text, options);
  if (const auto* problem = std::get_if<std::string>(&result)) return {{}, {}, {}, false, {*problem}};
  const CardTable& table = std::get<CardTable>(result);
  Read read{table.labels, {}, {}, table.html, table.notes};
  for (const SourceCard& card : table.cards) {
    read.cards.push_back(card.texts);
    read.lines.push_back(card.line);
  }
  return read;
}

}  // namespace

TEST(TextList, SeparatorIsTabElseSemicolonElseComma) {
  struct Case {
    std::string text;
    Read read;
  };
  const Case cases[] = {
      {"A\tB\nx;y\tz\n", {{"A", "B"}, {{"x;y", "z"}}, {2}}},
      {"Deutsch;Französisch\nja, gern;oui\n", {{"Deutsch", "Französisch"}, {{"ja, gern", "oui"}}, {2}}},
      {"A,B\n\"x, y\",z\n", {{"A", "B"}, {{"x, y", "z"}}, {2}}},
      // Separators inside the first line's quoted cells do not count, in any line of the cell.
      {"\"Wort; Artikel\",B\nx,y\n", {{"Wort; Artikel", "B"}, {{"x", "y"}}, {2}}},
      {"\"Wort\tArt\nzwei\",B\nx,y\n", {{"Wort\tArt zwei", "B"}, {{"x", "y"}}, {3}}},
      {"\"A\" sagt;B\nx;y\n", {{"\"A\" sagt", "B"}, {{"x", "y"}}, {2}}},
      // Empty lines are passed over, empty cells at a line's end make no column.
      {"A;B;\r\n\r\nx;y;;\r\n", {{"A", "B"}, {{"x", "y"}}, {3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadOf(c.text), c.read);
  }
}

TEST(TextList, AnkiHeaderLinesAreUnderstood) {
  struct Case {
    std::string text;
    Read read;
  };
  const Case cases[] = {
      {"#separator:tab\n#html:true\n#columns:Vorderseite\tRückseite\nHund\t<b>dog</b>\n",
       {{"Vorderseite", "Rückseite"}, {{"Hund", "<b>dog</b>"}}, {4}, true}},
      // Anki's exporter: no labels, its own columns left out, the first line after them a note.
      {"#separator:tab\n#html:false\n#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\n"
       "abc\tBasic\tFranz\tle chat\tdie Katze\ttier\n",
       {{}, {{"le chat", "die Katze"}}, {7}}},
      {"#columns:A;B;Tags\n#tags column:3\nx;y;t1 t2\n", {{"A", "B"}, {{"x", "y"}}, {3}}},
      // Of several note types, the one with the most notes comes in.
      {"#separator:tab\n#notetype column:1\nCloze\t{{c1::Paris}} ist\tFrankreich\nBasic\tHund\tdog\n"
       "Basic\tKatze\tcat\nLückentext\tx\ty\n",
       {{},
        {{"Hund", "dog"}, {"Katze", "cat"}},
        {4, 5},
        false,
        {"1 Zeile des Notiztyps „Cloze“ ausgelassen", "1 Zeile des Notiztyps „Lückentext“ ausgelassen"}}},
      {"#separator:Semicolon\nx;y,z\n", {{}, {{"x", "y,z"}}, {2}}},
      {"#separator:,\nx,y\n", {{}, {{"x", "y"}}, {2}}},
      {"#separator:pipe\nx|y\n", {{}, {{"x", "y"}}, {2}}},
      {"#separator:Space\nx \"y z\"\n", {{}, {{"x", "y z"}}, {2}}},
      {"#separator:colon\nx:y\n", {{}, {{"x", "y"}}, {2}}},
      {"#separator:\\t\nx\ty\n", {{}, {{"x", "y"}}, {2}}},
      {"#separator:TAB\n#html:TRUE\nx\ty\n", {{}, {{"x", "y"}}, {3}, true}},
      // Other lines at the top are passed over and said to be; Anki's own keep its form.
      {"#deck:Französisch\n#notetype:Basic\nx\ty\n",
       {{},
        {{"x", "y"}},
        {3},
        false,
        {"Zeile 1: „#deck:Französisch“ übergangen.", "Zeile 2: „#notetype:Basic“ übergangen."}}},
      {"# meine Liste\nA\tB\nx\ty\n",
       {{"A", "B"}, {{"x", "y"}}, {3}, false, {"Zeile 1: „# meine Liste“ übergangen."}}},
      // A sheet's label line may begin with "#"; further down, such a line is a question.
      {"#\tWort\n1\tHund\n", {{"#", "Wort"}, {{"1", "Hund"}}, {2}}},
      {"A\tB\n#1\teins\n", {{"A", "B"}, {{"#1", "eins"}}, {2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadOf(c.text), c.read);
  }
}

TEST(TextList, OptionsNameTheFields) {
  ListOptions noHeader;
  noHeader.noHeader = true;
  EXPECT_EQ(ReadOf("Hund\tdog\nKatze\tcat\n", noHeader), (Read{{}, {{"Hund", "dog"}, {"Katze", "cat"}}, {1, 2}}));
  ListOptions labels;
  labels.labels = Texts{"Deutsch", "Englisch"};
  labels.html = true;
  EXPECT_EQ(ReadOf("Hund\tdog\n", labels), (Read{{"Deutsch", "Englisch"}, {{"Hund", "dog"}}, {1}, true}));
  EXPECT_EQ(ReadOf("Hund\tdog\tBello\n", labels), (Read{{}, {}, {}, false, {"Zeile 1 hat 3 Spalten, --labels nennt nur 2."}}));
  ListOptions trailingComma;
  trailingComma.labels = Texts{"Deutsch", "Englisch", ""};
  EXPECT_EQ(ReadOf("Hund\tdog\n", trailingComma), (Read{{"Deutsch", "Englisch"}, {{"Hund", "dog"}}, {1}}));
  ListOptions oneLabel;
  oneLabel.labels = Texts{"Deutsch"};
  EXPECT_EQ(
      ReadOf("Hund\n", oneLabel),
      (Read{{}, {}, {}, false, {"--labels nennt nur ein Feld, eine Eingabemaske braucht mindestens zwei."}}));

  // Without a label line of its own, an empty list is the wrong file, not an empty set; with
  // one it is a set's export of an empty set.
  const Read empty{{}, {}, {}, false, {"die Wortliste enthält keine Fragen."}};
  EXPECT_EQ(ReadOf("", noHeader), empty);
  EXPECT_EQ(ReadOf("\r\n\n", labels), empty);
  EXPECT_EQ(ReadOf("#separator:tab\n#html:false\n"), empty);
  EXPECT_EQ(ReadOf("A\tB\n"), (Read{{"A", "B"}}));
  EXPECT_EQ(ReadOf("#columns:A\tB\n"), (Read{{"A", "B"}}));
}

TEST(TextList, FaultyHeaderLinesAreNamed) {
  const std::pair<std::string, std::string> cases[] = {
      {"#separator:Strichpunkt\nx\n",
       "Zeile 1: „#separator:Strichpunkt“ nennt kein Trennzeichen (tab, comma, semicolon, space, pipe oder "
       "colon)."},
      {"#separator:tab\n#html:ja\n", "Zeile 2: „#html:ja“: nach #html: steht true oder false."},
      {"#tags column:drei\n", "Zeile 1: „#tags column:drei“ nennt keine Spaltennummer."},
      {"#guid column:0\n", "Zeile 1: „#guid column:0“ nennt keine Spaltennummer."},
      {"#columns:A\tB\nx\ty\tz\n", "Zeile 2 hat 3 Spalten, #columns: nennt nur 2."},
      {"A\tB\nx\ty\tz\n", "Zeile 2 hat 3 Spalten, die Kopfzeile nur 2."},
      {"#columns:Wort\nHund\n", "#columns: nennt nur ein Feld, eine Eingabemaske braucht mindestens zwei."},
      {"#columns:A\tB\tC\tD\tE\tF\tG\nx\n", "#columns: nennt 7 Felder, höchstens 6 sind möglich."},
  };
  for (const auto& [text, problem] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadOf(text).notes, Texts{problem});
  }
}
