// The view menu as a person uses it: a loaded set written as LERNLIST.HTM, checked byte for
// byte, and paged through in the question browser.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/program.h"

namespace {

using e2e::TmuxSession;

struct Field {
  std::string label;
  std::array<int, 10> attributes;
};

// Wort and <Art> in the upper row, the label with an umlaut and "&" in the lower row.
const Field kFields[] = {
    {"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
    {"Gr\x94\xE1"
     "e & Gewicht",
     {1, 1, 22, 3, 2, 18, 11, 20, 0, 0}},
    {"<Art>", {1, 1, 7, 3, 20, 11, 31, 5, 0, 0}},
};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Question(const std::string& word, const std::string& size, const std::string& article) {
  return Padded(Padded(word, 10) + Padded(size, 20) + Padded(article, 5), 160);
}

// A learning-set file from the format's offsets: the signature, the field count at 42, field
// blocks of 90 bytes from 43, the mask rows from 943 (upper, lower per position), the counter
// at 955 and the questions of 160 bytes from 956.
std::string LearningSetFile(const std::vector<std::string>& questions) {
  std::string file(956, '\0');
  file.replace(0, 40, std::string("Ravu Memorandeur 1.00  Datendatei  ZOKA\x1A", 40));
  file[42] = 4;
  for (std::size_t f = 0; f < 10; ++f) {
    const std::size_t block = 43 + 90 * f;
    file.replace(block, 80, Padded(f < 3 ? kFields[f].label : "", 80));
    for (std::size_t a = 0; f < 3 && a < 10; ++a)
      file[block + 80 + a] = static_cast<char>(kFields[f].attributes[a]);
  }
  file[943] = 1;  // Rows(1, 1)
  file[944] = 2;  // Rows(2, 1)
  file[945] = 3;  // Rows(1, 2)
  file[955] = static_cast<char>(questions.size() + 1);
  for (const std::string& q : questions) file += q;
  return file;
}

std::string Line(const std::string& text) { return text + "\r\n"; }

std::string Row(const std::vector<std::string>& cells) {
  std::string row = Line("    <tr>");
  for (const std::string& cell : cells) row += Line("        <td><font size=\"4\">" + cell + "</font></td>");
  return row + Line("    </tr>");
}

// The list as its description lays it out: columns in the order of the mask's rows.
std::string ExpectedList() {
  std::string list =
      Line("<html>") + Line("<head>") +
      Line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">") +
      Line("<title>Ravu computer software Memorandeur - Lernstoffliste</title>") + Line("</head>") +
      Line("<body>") +
      Line("<p><font size=\"5\"><b>Ravu computer software Memorandeur (Version 1.20se)</b></font></p>") +
      Line("<p><font size=\"4\"><b>Lernstoffliste Datei KURS.LRN</b></font></p>") + Line("<hr>") +
      Line("<div align=\"left\">") +
      Line("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"100%\">");
  list += Line("    <tr>");
  for (const std::string label : {"Wort", "&lt;Art&gt;", "Gr&ouml;&szlig;e &amp; Gewicht"})
    list += Line("        <td bgcolor=\"#00FF00\"><font size=\"4\">" + label + "</font></td>");
  list += Line("    </tr>");
  list += Row({"B&auml;r", "der", "gro&szlig; &amp; schwer"});
  list += Row({"Caf\x82", "das", "&nbsp;"});
  list += Row({"Maus", "die", "klein"});
  return list + Line("</table>") + Line("</div>") + Line("</body>") + Line("</html>");
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(ViewE2E, HtmlListAndBrowsingOfALoadedSet) {
  TmuxSession s({MEMO_PROGRAM});
  WriteFile(s.Directory() + "/KURS.LRN",
            LearningSetFile({Question("B\x84r", "gro\xE1 & schwer", "der"), Question("Caf\x82", "", "das"),
                             Question("Maus", "klein", "die")}));
  WriteFile(s.Directory() + "/LERNLIST.HTM", "alt");

  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("KURS.LRN"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 3 Fragen]"));

  s.SendKeys({"2"});
  ASSERT_TRUE(s.WaitForText("<1> Lernstoffliste (HTML)"));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText(" Die Datei wird überschrieben: LERNLIST.HTM "));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("<3> Berichtigen"));
  EXPECT_EQ(s.ReadFile("LERNLIST.HTM"), ExpectedList());
  EXPECT_FALSE(std::filesystem::exists(s.Directory() + "/LERNLIST.$$$"));

  s.SendKeys({"2"});
  ASSERT_TRUE(s.WaitForText("Cursor hoch/runter = blättern, ESC = Ende"));
  ASSERT_TRUE(s.WaitForText("█   1"));  // the number box
  ASSERT_TRUE(s.WaitForText("Bär"));
  s.SendKeys({"Down"});
  ASSERT_TRUE(s.WaitForText("█   2"));
  ASSERT_TRUE(s.WaitForText("Café"));
  s.SendKeys({"Enter", "x"});  // any key goes on, but not beyond the last question
  ASSERT_TRUE(s.WaitForText("█   3"));
  ASSERT_TRUE(s.WaitForText("klein"));
  s.SendKeys({"Up"});
  ASSERT_TRUE(s.WaitForText("█   2"));
  EXPECT_EQ(s.Screen().find("klein"), std::string::npos) << s.Screen();  // overwritten whole
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("<3> Berichtigen"));
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 3 Fragen]"));
  s.SendKeys({"0"});  // nothing changed: ends at once
  const std::optional<int> status = s.WaitForExit();
  ASSERT_TRUE(status.has_value()) << s.Screen();
  EXPECT_EQ(*status, 0);
}
