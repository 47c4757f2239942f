// The view menu as a person uses it: a loaded set written as LERNLIST.HTM, checked byte for
// byte, and paged through in the question browser.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/set_file.h"
#include "platform/cp437.h"
#include "unit/support/html_list_expected.h"

namespace {

using e2e::Padded;
using e2e::TmuxSession;

// Wort and <Art> in the upper row, the label with an umlaut and "&" in the lower row.
const std::vector<e2e::SetField> kFields = {
    {"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
    {"Gr\x94\xE1"
     "e & Gewicht",
     {1, 1, 22, 3, 2, 18, 11, 20, 0, 0}},
    {"<Art>", {1, 1, 7, 3, 20, 11, 31, 5, 0, 0}},
};
const std::vector<e2e::RowPlace> kRows = {{1, 1, 1}, {2, 1, 2}, {1, 2, 3}};

std::string Question(const std::string& word, const std::string& size, const std::string& article) {
  return Padded(Padded(word, 10) + Padded(size, 20) + Padded(article, 5), 160);
}

// The list as its description lays it out: columns in the order of the mask's rows.
std::string ExpectedList() {
  return expected::ListFile("KURS.LRN", {"Wort", "&lt;Art&gt;", "Gr&ouml;&szlig;e &amp; Gewicht"},
                            {{"B&auml;r", "der", "gro&szlig; &amp; schwer"},
                             {"Caf&#233;", "das", "&nbsp;"},
                             {"Maus", "die", "klein"}});
}

// The page as Chromium decodes it, after its scripts and parser have run.
std::string BrowserDom(const std::string& directory, const std::string& file) {
  std::vector<std::string> command = {"chromium", "--headless", "--log-level=3",
                                      "--user-data-dir=" + directory + "/chromium", "--dump-dom",
                                      "file://" + directory + "/" + file};
  if (geteuid() == 0) command.insert(command.begin() + 1, "--no-sandbox");  // refused to root otherwise
  return e2e::RunCapture(command);
}

}  // namespace

TEST(ViewE2E, HtmlListAndBrowsingOfALoadedSet) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN",
                 e2e::LearningSetFile(kFields, kRows,
                                      {Question("B\x84r", "gro\xE1 & schwer", "der"), Question("Caf\x82", "", "das"),
                                       Question("Maus", "klein", "die")}));
  e2e::WriteFile(s.Directory() + "/LERNLIST.HTM", "alt");

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 3));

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
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}

// Characters beyond the German letters reach the browser as the screen shows them.
TEST(ViewE2E, HtmlListShowsEveryCharacterInTheBrowser) {
  using namespace platform::literals;
  constexpr auto kText = "é ½ ¼ α µ ± ° ñ £ ╔═╗"_cp;
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN",
                 e2e::LearningSetFile({{"Zeichen", {1, 1, 12, 3, 2, 11, 1, 30, 0, 0}}}, {{1, 1, 1}},
                                      {Padded(kText.str(), 160)}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  s.SendKeys({"2", "1"});
  ASSERT_TRUE(s.WaitForText(" Die Datei wird neu erzeugt: LERNLIST.HTM "));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("<3> Berichtigen"));

  const std::string dom = BrowserDom(s.Directory(), "LERNLIST.HTM");
  EXPECT_NE(dom.find("<td><font size=\"4\">é ½ ¼ α µ ± ° ñ £ ╔═╗</font></td>"), std::string::npos) << dom;
}
