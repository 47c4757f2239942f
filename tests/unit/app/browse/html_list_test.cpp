#include "app/browse/html_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/set/learning_set.h"
#include "app/app_fixture.h"
#include "platform/dos.h"
#include "support/harness.h"
#include "support/html_list_expected.h"

using namespace app;
using namespace apptest;
using harness::Keys;
using namespace platform::literals;

namespace {

// Fields 1 and 3 in the upper row (in that order), field 2 in the lower row.
void ListMask() {
  ResetLearningSet();
  LearningSet& set = TheLearningSet();
  DefineField(1, 2, 11, 1, 10, " Größe & Gewicht "_cp);
  DefineField(2, 2, 18, 11, 5, "Wort");
  DefineField(3, 20, 11, 16, 10, "<Art>");
  set.Rows.fill(0);
  set.Row(1, 1) = 1;
  set.Row(1, 2) = 3;
  set.Row(2, 1) = 2;
  set.FieldCountWord = 4;
  set.Record(1) = Padded(
      " 3 kg     "
      "Caf\x82 "
      "  Tasse   ");
  set.Record(2) = Padded(std::string(25, ' '));  // every field empty
  set.QuestionCounter = 3;
  set.SetName = "KURS";
}

// LERNLIST.HTM of the list mask's set.
std::string ExpectedList(const std::string& setFile) {
  return expected::ListFile(setFile, {"Gr&ouml;&szlig;e &amp; Gewicht", "&lt;Art&gt;", "Wort"},
                            {{"3 kg", "Tasse", "Caf&#233;"}, {"&nbsp;", "&nbsp;", "&nbsp;"}});
}

class HtmlList : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    ListMask();
  }
  void TearDown() override {
    FileDialogTest::TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with("LERNLIST.$")) << entry.path();
  }
};

}  // namespace

TEST(HtmlText, EntitiesTrimmingAndCapacity) {
  const std::string sizeAndWeight = "Größe & Gewicht"_cp;
  const std::string umlauts = "äöüÄÖÜß"_cp;
  const std::string others = "é ½ ¼ α µ ± ° ñ £ ╔═╗"_cp;
  const std::pair<std::string, std::string> cases[] = {
      {sizeAndWeight, "Gr&ouml;&szlig;e &amp; Gewicht"},
      {umlauts, "&auml;&ouml;&uuml;&Auml;&Ouml;&Uuml;&szlig;"},
      {"  <b>  ", "&lt;b&gt;"},
      {"&amp;", "&amp;amp;"},  // a replacement is not looked at again
      // The other characters above 127 as their Unicode code points; the bytes below stay.
      {"caf\x82", "caf&#233;"},
      {others,
       "&#233; &#189; &#188; &#945; &#181; &#177; &#176; &#241; &#163; &#9556;&#9552;&#9559;"},
      {"\xFF|\x7F\x01", "&#160;|\x7F\x01"},
      {"", "&nbsp;"},
      {"    ", "&nbsp;"},
      {std::string(300, 'x'), std::string(255, 'x')},
      {std::string(250, 'x') + "&", std::string(250, 'x') + "&amp;"},
      {std::string(249, 'x') + "\x82", std::string(249, 'x') + "&#233;"},
      {std::string(250, 'x') + "\x82", std::string(250, 'x')},
      // An entity that would reach beyond 255 characters is left out, not cut.
      {std::string(36, '\xE1') + "\x84",
       [] {
         std::string s;
         for (int i = 0; i < 36; ++i) s += "&szlig;";
         return s;
       }()},
  };
  for (const auto& [text, html] : cases) EXPECT_EQ(HtmlText(text), html) << text;
}

TEST_F(HtmlList, NewFileByteForByte) {
  Keys("j");
  WriteHtmlList();
  EXPECT_TRUE(ScreenHas(" Die Datei wird neu erzeugt: LERNLIST.HTM "));
  EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), ExpectedList("KURS.LRN"));
  EXPECT_FALSE(ScreenHas("Fehlermeldung"));
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.Column(1), 1);
  EXPECT_EQ(set.Column(2), 3);
  EXPECT_EQ(set.Column(3), 2);
}

TEST_F(HtmlList, ConfirmationWindowAndAnExistingFile) {
  dir.WriteFile("LERNLIST.HTM", std::string(5000, 'a'));
  for (const std::string key : {"n", "N", "\x1b"}) {
    Keys(key);
    WriteHtmlList();
    EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), std::string(5000, 'a')) << key;
  }
  const std::string replaced = " Die Datei wird überschrieben: LERNLIST.HTM "_cp;
  for (const std::string& line : std::initializer_list<std::string>{
           "Lernstoffliste (HTML):", " Soll die Lernstoffliste im HTML-Format ",
           " als Datei auf die Festplatte geschrieben ", " werden (J/N)? ", replaced}) {
    EXPECT_TRUE(ScreenHas(line)) << line;
  }
  Keys("xJ");  // other keys beep
  WriteHtmlList();
  EXPECT_EQ(harness::Terminal().Bells(), 1);
  EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), ExpectedList("KURS.LRN"));  // replaced as a whole
}

TEST_F(HtmlList, UnnamedSetHeadingHoldsJustTheExtension) {
  TheLearningSet().SetName.clear();
  Keys("j");
  WriteHtmlList();
  EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), ExpectedList(".LRN"));
}

// A full disk shows the error once and never costs the list that was there before, nor
// leaves a part of a list behind.
TEST_F(HtmlList, FullDiskKeepsThePreviousList) {
  const std::size_t size = ExpectedList("KURS.LRN").size();
  for (const std::uint64_t room : {std::uint64_t{100}, std::uint64_t{size - 200}, std::uint64_t{size - 1}}) {
    dir.WriteFile("LERNLIST.HTM", "alt");
    platform::dos::SimulateDiskSpace(room);
    Keys("j ");
    WriteHtmlList();
    platform::dos::SimulateDiskSpace(std::nullopt);
    EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), "alt") << room;
    EXPECT_TRUE(ScreenHas("Fehlermeldung Dateisystem:"));
    EXPECT_TRUE(ScreenHas(" Datei     : LERNLIST.HTM "));
    EXPECT_TRUE(ScreenHas(" Operation : WriteLn "));
    EXPECT_TRUE(ScreenHas(" Fehler    : Nicht alle Bytes geschrieben "));
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u) << room;  // one error window only
  }
  std::filesystem::remove("LERNLIST.HTM");
  platform::dos::SimulateDiskSpace(100);
  Keys("j ");
  WriteHtmlList();
  platform::dos::SimulateDiskSpace(std::nullopt);
  EXPECT_FALSE(std::filesystem::exists("LERNLIST.HTM"));
}

// A list that cannot be written is reported as a list that cannot be created, whichever
// step with the work file failed, and what stood there stays.
TEST_F(HtmlList, ListThatCannotBeWrittenIsReportedAndKept) {
  namespace fs = std::filesystem;
  const auto oldList = [&] { dir.WriteFile("LERNLIST.HTM", "alt"); };
  const struct {
    const char* name;
    std::function<void()> arrange;
    std::string error;
  } cases[] = {
      {"write-protected",
       [&] {
         oldList();
         chmod("LERNLIST.HTM", 0444);
       },
       "Zugriff verweigert"},
      {"a folder", [] { fs::create_directory("LERNLIST.HTM"); }, "Zugriff verweigert"},
      {"every work name taken",
       [&] {
         oldList();
         dir.WriteFile("LERNLIST.$$$", "");
         for (int i = 1; i <= 99; ++i) dir.WriteFile("LERNLIST.$" + std::to_string(100 + i).substr(1), "");
       },
       "DOS-Fehlercode: 80"},
  };
  for (const auto& c : cases) {
    c.arrange();
    Keys("j ");
    WriteHtmlList();
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u) << c.name;  // one error window only
    for (const std::string& line :
         {std::string("Fehlermeldung Dateisystem:"), std::string(" Datei     : LERNLIST.HTM "),
          std::string(" Operation : OpenCreate "), " Fehler    : " + c.error + " "})
      EXPECT_TRUE(ScreenHas(line)) << c.name << ": " << line;
    if (fs::is_directory("LERNLIST.HTM")) {
      EXPECT_TRUE(fs::is_empty("LERNLIST.HTM")) << c.name;
    } else {
      EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), "alt") << c.name;
    }
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      if (entry.path().filename().string().starts_with("LERNLIST.")) fs::remove_all(entry.path());
  }
}

// A loaded mask may count more fields than its rows place; such columns stay empty.
TEST_F(HtmlList, ColumnsWithoutAFieldAndOverlongLabels) {
  LearningSet& set = TheLearningSet();
  set.Row(2, 1) = 0;
  set.Field(1).Label = std::string(40, '\xE1');
  Keys("j");
  WriteHtmlList();
  const std::string list = dir.ReadFile("LERNLIST.HTM");
  EXPECT_NE(list.find(expected::Row({"3 kg", "Tasse", "&nbsp;"})),
            std::string::npos);
  const std::size_t header = list.find("<td bgcolor");
  const std::string line = list.substr(header - 8, list.find("\r\n", header) - header + 8);
  EXPECT_LE(line.size(), 255u);
  EXPECT_TRUE(line.ends_with("&szlig;</font></td>")) << line;
}

// Files under the work file's names are the user's: the list goes under a name of its own.
TEST_F(HtmlList, FilesUnderTheWorkNamesStay) {
  namespace fs = std::filesystem;
  dir.WriteFile("OTHER.TXT", "other");
  dir.WriteFile("LERNLIST.$$$", "meins");
  fs::create_symlink("OTHER.TXT", "lernlist.$01");
  Keys("j");
  WriteHtmlList();
  EXPECT_EQ(dir.ReadFile("OTHER.TXT"), "other");
  EXPECT_EQ(dir.ReadFile("LERNLIST.$$$"), "meins");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("lernlist.$01")));
  EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), ExpectedList("KURS.LRN"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 4);
  fs::remove("LERNLIST.$$$");
  fs::remove("lernlist.$01");
}

// A list file kept as a link elsewhere stays a link: the file it leads to gets the list.
// A link that leads to no file is reported and left alone.
TEST_F(HtmlList, ALinkUnderTheListNameIsWrittenThrough) {
  namespace fs = std::filesystem;
  fs::create_directory("web.d");
  dir.WriteFile("web.d/liste", "alt");
  fs::create_symlink("web.d/liste", "LERNLIST.HTM");
  Keys("j");
  WriteHtmlList();
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("LERNLIST.HTM")));
  EXPECT_EQ(dir.ReadFile("web.d/liste"), ExpectedList("KURS.LRN"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator("web.d"), {}), 1);

  fs::remove("web.d/liste");
  Keys("j ");
  WriteHtmlList();
  EXPECT_TRUE(ScreenHas(" Datei     : LERNLIST.HTM "));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("LERNLIST.HTM")));
  EXPECT_TRUE(fs::is_empty("web.d"));
}

// Where the folder takes no new file, the list replaces the old one in place.
TEST_F(HtmlList, FolderWithoutWriteAccessGetsTheListInPlace) {
  dir.WriteFile("LERNLIST.HTM", "alt");
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  Keys("j");
  WriteHtmlList();
  EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), ExpectedList("KURS.LRN"));
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  std::filesystem::remove("LERNLIST.HTM");
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  Keys("j ");
  WriteHtmlList();  // but it cannot come new
  EXPECT_TRUE(ScreenHas(" Fehler    : Zugriff verweigert "));
  chmod(dir.Path().c_str(), 0755);
}

// Written in place, the list replaces a longer old one exactly, and a disk without room for
// the new list leaves the old one as it was.
TEST_F(HtmlList, InPlaceTheOldListStaysUntilTheNewOneFits) {
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  platform::dos::SimulateDiskSpace(100);
  dir.WriteFile("LERNLIST.HTM", "alt");
  Keys("j ");
  WriteHtmlList();
  platform::dos::SimulateDiskSpace(std::nullopt);
  EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), "alt");
  EXPECT_TRUE(ScreenHas(" Operation : Write "));
  EXPECT_TRUE(ScreenHas(" Fehler    : Nicht alle Bytes geschrieben "));

  dir.WriteFile("LERNLIST.HTM", std::string(20000, 'x'));
  Keys("j");
  WriteHtmlList();
  EXPECT_EQ(dir.ReadFile("LERNLIST.HTM"), ExpectedList("KURS.LRN"));
  chmod(dir.Path().c_str(), 0755);
}
