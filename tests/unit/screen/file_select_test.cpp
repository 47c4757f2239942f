/*
 * Runs the file selection box in a temporary directory with a scripted keyboard and checks the
 * returned name, the result code and the cells left on the screen. The files are made first, then
 * Run queues the keys and calls SelectFile, and the test reads the screen afterwards. Tests that
 * open the box more than once boot again in between, so each pass starts from a fresh console.
 */
#include "screen/file_select.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "support/harness.h"

using namespace harness;
using namespace screen;

namespace {

struct Selected {
  std::string name;
  int resultCode;
};

class SelectFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Boot(ModeColour, 1); }

  // A file of size bytes, last modified at the given local time.
  void MakeFile(const std::string& name, std::size_t size, int year = 1999, int month = 1, int day = 4,
                int hour = 12, int minute = 0) {
    dir.WriteFile(name, std::string(size, 'x'));
    // std::tm counts years from 1900 and months from 0, so 5 March 1998 becomes 98, 2, 5. The -1
    // lets mktime find out whether summer time applies, which keeps the local hour as given.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    const timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&local), 0}};
    // The bare name is resolved against the working directory, so this works only while that is
    // the temporary directory.
    ASSERT_EQ(utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
  }

  void MakeNumberedFiles(int count) {
    // Adding 1000 and cutting the first digit pads to three places: 7 gives "1007", then F007.LRN.
    // Name order is thus number order, up to 999.
    for (int i = 1; i <= count; ++i) MakeFile("F" + std::to_string(1000 + i).substr(1) + ".LRN", 10);
  }

  Selected Run(const std::string& keys, std::string_view title = "Lernstoff laden:") {
    Keys(keys);
    // Both results start with values no test expects, so a SelectFile that leaves one unset is
    // noticed.
    Selected out{"stale", 99};
    std::int16_t code = 99;
    SelectFile("*.LRN", out.name, title, code);
    out.resultCode = code;
    // A key left over would mean that the box closed too early.
    EXPECT_EQ(Terminal().KeysLeft(), 0u);
    return out;
  }

  ScopedTempDir dir;
};

const std::string kEsc = "\x1b";
const std::string kCr = "\r";

}  // namespace

TEST_F(SelectFileTest, ListsOrdinaryMatchingFilesSortedByName) {
  MakeFile("B.LRN", 7);
  MakeFile("A.LRN", 123, 1998, 3, 5, 9, 7);
  MakeFile("ab.lrn", 0);
  MakeFile("C.TXT", 1);
  MakeFile("LANGERNAME.LRN", 1);
  ASSERT_EQ(mkdir("D.LRN", 0755), 0);
  const Selected s = Run(kCr);
  EXPECT_EQ(s.name, "A.LRN");
  EXPECT_EQ(s.resultCode, 0);
  // The 40 columns are 14 for the name, 10 for the date, a blank, 5 for the time and 10 for the
  // size, set to the right. An empty file shows no size at all.
  EXPECT_EQ(Text(7, 19, 40), "A.LRN         05.03.1998 09:07       123");
  EXPECT_EQ(Text(8, 19, 40), "B.LRN         04.01.1999 12:00         7");
  EXPECT_EQ(Text(9, 19, 40), "ab.lrn        04.01.1999 12:00          ");
  EXPECT_EQ(Text(10, 19, 40), std::string(40, ' '));
  EXPECT_EQ(CellAttr(7, 19), 0x07);  // selected, slot 13
  EXPECT_EQ(CellAttr(8, 19), 0x70);  // slot 7
}

TEST_F(SelectFileTest, BoxWithPatternAndFrames) {
  MakeFile("A.LRN", 1);
  Run(kEsc, "Datei löschen:"_cp);
  EXPECT_EQ(Text(3, 16, 1), "▄"_cp.str());
  EXPECT_NE(Text(3, 17, 44).find("Datei löschen:"_cp.str()), std::string::npos);
  std::string rule;
  for (int i = 0; i < 40; ++i) rule += "─"_cp.str();
  EXPECT_EQ(Text(4, 18, 42), "┌"_cp.str() + rule + "┐"_cp.str());
  EXPECT_EQ(Text(5, 18, 42), "│"_cp.str() + "*.LRN" + std::string(35, ' ') + "│"_cp.str());
  EXPECT_EQ(Text(6, 18, 42), "├"_cp.str() + rule + "┤"_cp.str());
  EXPECT_EQ(Text(16, 18, 1) + Text(16, 59, 1), "│"_cp.str() + "│"_cp.str());
  EXPECT_EQ(Text(17, 18, 42), "└"_cp.str() + rule + "┘"_cp.str());
  EXPECT_EQ(Text(18, 16, 1), "▀"_cp.str());
}

TEST_F(SelectFileTest, EscapeGivesEmptyName) {
  MakeFile("A.LRN", 1);
  const Selected s = Run("x" + kEsc);
  EXPECT_EQ(s.resultCode, 27);
  EXPECT_EQ(s.name, "");
}

TEST_F(SelectFileTest, Keys) {
  MakeNumberedFiles(25);
  struct Case {
    std::string keys;
    const char* chosen;
  };
  // With 25 files and a page of 10, three PgDn go 1, 11, 21 and stop at 25; End, Up, PgUp go 25,
  // 24, 14.
  const Case cases[] = {
      {Ext(key::kDown) + Ext(key::kDown) + Ext(key::kUp), "F002.LRN"},
      {Ext(key::kUp), "F001.LRN"},
      {Ext(key::kDown) + Ext(key::kDown) + Ext(key::kPgUp), "F001.LRN"},
      {Ext(key::kPgDn), "F011.LRN"},
      {Ext(key::kPgDn) + Ext(key::kPgDn) + Ext(key::kPgDn), "F025.LRN"},
      {Ext(key::kEnd) + Ext(key::kUp) + Ext(key::kPgUp), "F014.LRN"},
      {Ext(key::kEnd) + Ext(key::kDown), "F025.LRN"},
      {Ext(key::kEnd) + Ext(key::kHome), "F001.LRN"},
      {"F" + Ext(key::kDown) + Ext(key::kF1) + " ", "F002.LRN"},
  };
  for (const auto& c : cases) {
    Boot(ModeColour, 1);
    const Selected s = Run(c.keys + kCr);
    EXPECT_EQ(s.name, c.chosen) << c.chosen;
    EXPECT_EQ(s.resultCode, 0);
  }
}

TEST_F(SelectFileTest, ScrollsWithTheSelectionOnTheSixthRow) {
  MakeNumberedFiles(25);
  Run(Ext(key::kEnd) + kEsc);
  // Selection 25 stands on the sixth row, 12, so the list begins at 25 - 5 = 20 in row 7 and the
  // four rows below stay blank.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Text(7 + k, 19, 8), "F0" + std::to_string(20 + k) + ".LRN") << k;
  for (int row = 13; row <= 16; ++row) EXPECT_EQ(Text(row, 19, 40), std::string(40, ' ')) << row;
  EXPECT_EQ(CellAttr(12, 19), 0x07);
  EXPECT_EQ(CellAttr(11, 19), 0x70);

  Boot(ModeColour, 1);
  Run(Ext(key::kDown) + Ext(key::kDown) + Ext(key::kDown) + Ext(key::kDown) + kEsc);  // selection 5: no scrolling yet
  EXPECT_EQ(Text(7, 19, 8), "F001.LRN");
  EXPECT_EQ(CellAttr(11, 19), 0x07);
}

TEST_F(SelectFileTest, NoMatchingFileWaitsForOneKey) {
  MakeFile("A.TXT", 1);
  const Selected s = Run("x", "Lernstoff laden:");
  EXPECT_EQ(s.resultCode, -1);
  EXPECT_EQ(s.name, "");
  // width 25, left 27, top 9: the title in the box, the two lines from column 30
  EXPECT_NE(Text(9, 28, 25).find("Lernstoff laden:"), std::string::npos);
  EXPECT_EQ(Text(11, 30, 21), "Keine Datei gefunden!");
  EXPECT_EQ(Text(13, 30, 20), "Bitte Taste drücken."_cp.str());
  EXPECT_EQ(Text(4, 18, 1), " ");  // the screen was cleared first
}

TEST_F(SelectFileTest, NotEnoughMemoryReturnsWithoutWaiting) {
  MakeFile("A.LRN", 1);
  platform::TheMachine().largestFreeBlock = 20499;
  // No key is queued, so a wait for one would end in an exception instead of a result.
  const Selected s = Run("");
  EXPECT_EQ(s.resultCode, -1);
  EXPECT_EQ(s.name, "");
  EXPECT_EQ(Text(12, 27, 28), "Nicht genug freier Speicher!");
}

TEST_F(SelectFileTest, CapacityFollowsTheFreeHeap) {
  MakeNumberedFiles(501);
  const auto chosen = [&](std::uint32_t freeBytes, const std::string& keys) {
    Boot(ModeColour, 1);
    platform::TheMachine().largestFreeBlock = freeBytes;
    const Selected s = Run(keys + kCr);
    EXPECT_EQ(s.resultCode, 0) << freeBytes;
    return s.name;
  };
  std::string down499;
  for (int i = 0; i < 499; ++i) down499 += Ext(key::kDown);
  for (const std::uint32_t freeBytes : {20500u, 40999u}) {
    // Starting on the first entry, 499 steps down reach the 500th. End gives the same name only if
    // no 501st entry was taken in; comparing the two avoids assuming which file was left out.
    EXPECT_EQ(chosen(freeBytes, down499), chosen(freeBytes, Ext(key::kEnd))) << freeBytes << ": 500 entries";
  }
  // From 41000 bytes on there is room for all 501 files, so End reaches the last name.
  EXPECT_EQ(chosen(41000, Ext(key::kEnd)), "F501.LRN");
}
