/*
 * Checks both kinds of screen dump, the raw cells and the PostScript text, by filling the screen
 * with known cells and comparing the files written to a temporary directory. Dumps are started
 * either by hot keys, through the hook that ReadKey calls, or by calling Hardcopy directly. Both
 * ways share the counter in Konsol(), which names the file and moves on only after a successful
 * dump. Failures arrive as platform::RuntimeError, whose number the tests compare.
 */
#include "screen/hardcopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "screen/konsol.h"
#include "screen/startup.h"
#include "support/harness.h"

using namespace harness;
using namespace screen;

namespace {

class HardcopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Boot(ModeColour, 1);
    platform::dos::ResetFileServices();
    // The hot keys need both the diagnostic mode and the hook.
    Konsol().DiagnosticMode = true;
    Konsol().dumpHook = Hardcopy;
    Fill(' ', 0x07);
  }
  void TearDown() override {
    // The hook and the clock live outside the fixture. TearDown also runs after a failed ASSERT,
    // so they are put back here and not at the end of a test.
    Konsol().dumpHook = nullptr;
    platform::dos::ResetFileServices();
    platform::UseSystemClock();
  }

  static void Fill(char ch, std::uint8_t attr) {
    for (int r = 0; r < 25; ++r)
      for (int c = 0; c < 80; ++c) Put(r, c, std::string(1, ch), attr);
  }
  // Characters straight into the cells, control codes included.
  static void Put(int r, int c, const std::string& text, std::uint8_t attr) {
    std::uint8_t* cells = ScreenCells();
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A cell is two bytes, character then attribute, so row 3, column 5 starts at byte 2 * 245 =
      // 490. Nothing checks the range: text past column 79 goes on in the next row, and the caller
      // must stay within the 2000 cells.
      const std::size_t at = 2 * (static_cast<std::size_t>(r * 80 + c) + i);
      cells[at] = static_cast<std::uint8_t>(text[i]);
      cells[at + 1] = attr;
    }
  }
  static std::string Cells() {
    const std::uint8_t* cells = ScreenCells();
    // 80 * 25 cells of two bytes make 4000. The explicit length keeps zero bytes from ending the
    // string.
    return std::string(reinterpret_cast<const char*>(cells), 4000);
  }
  static bool Exists(const std::string& name) {
    struct stat info {};
    // stat follows links and also succeeds for a directory, so this tells only that the name leads
    // to something.
    return stat(name.c_str(), &info) == 0;
  }

  ScopedTempDir dir;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST_F(HardcopyTest, HotKeysWriteNumberedFilesAndTheKeyIsSwallowed) {
  dir.WriteFile("BITMAP.PSC", "% prolog\r\n");
  Put(3, 5, "Hallo", 0x1E);
  // Taken before the keys are read, because the dump happens inside ReadKey.
  const std::string cells = Cells();
  Keys(Ext(key::kAltF9) + Ext(key::kAltF10) + "x");
  // One call handles both hot keys and returns the first key that is not swallowed.
  EXPECT_EQ(ReadKey(), "x");
  EXPECT_EQ(dir.ReadFile("HC1.C80"), cells);
  EXPECT_EQ(dir.ReadFile("HC2.EPS").substr(0, 46), "%!PS-Adobe-2.0 EPSF-2.0\r\n%%Creator: Hardcopy\r\n");
  EXPECT_EQ(Konsol().HardcopyCounter, 3);

  Konsol().DiagnosticMode = false;  // without the diagnostic mode the keys are ordinary keys
  Keys(Ext(key::kAltF9));
  EXPECT_EQ(ReadKey(), Ext(key::kAltF9));
  EXPECT_FALSE(Exists("HC3.C80"));
}

TEST_F(HardcopyTest, PostScriptDumpOfAKnownScreen) {
  platform::FixClock({2024, 3, 5});
  ResetStartup();  // KONSOL's start builds the date texts
  RegisterKonsol();
  StartModules("", "");
  // The module start ran after the Fill in SetUp, so the known background is laid down again.
  Fill(' ', 0x07);
  // The prolog mixes CR LF, a bare LF, an empty line and a last line without an end; the dump must
  // turn these into four lines that each end in CR LF.
  dir.WriteFile("BITMAP.PSC", "%a\r\n/boxes {} def\n\nlast");
  Put(0, 0, "Hallo  Welt", 0x07);
  Put(1, 0, "a b", 0x07);
  // The length 6 counts the parentheses, x, one backslash and the two bytes given in hex.
  Put(2, 0, std::string("(x)\\\xC9\x07", 6), 0x07);
  Put(3, 0, "ab  ", 0x07);
  Put(3, 4, "cd", 0x0E);
  Put(4, 0, "ef", 0x07);
  Put(4, 2, "gh", 0x02);
  Put(5, 0, std::string(80, ' '), 0x1F);
  Put(6, 0, std::string(10, ' '), 0x47);
  Konsol().HardcopyCounter = 7;
  Hardcopy(kHardcopyPostScript);

  std::vector<std::string> expected = {"%!PS-Adobe-2.0 EPSF-2.0",
                                       "%%Creator: Hardcopy",
                                       "%%Title: HC7.EPS",
                                       "%%CreationDate: 05.03.2024",
                                       "%%BoundingBox: 20 20 280 183",
                                       "%%BeginProlog",
                                       "%a",
                                       "/boxes {} def",
                                       "",
                                       "last",
                                       "%%EndProlog",
                                       "/Bitmap findfont 10.01 scalefont setfont",
                                       "gsave 0.65 0.65 scale"};
  for (int r = 0; r < 25; ++r) {
    // PostScript counts upwards from the bottom: row 0 lies at 30 + 240 = 270, row 24 at 30. A
    // column is 5 units wide, so 80 columns make 400.
    const std::string y = std::to_string(30 + 10 * (24 - r));
    if (r == 5) {
      expected.push_back("30 " + y + " 400 10 0.06 boxes ");
    } else if (r == 6) {
      // The ten cells with background 4 take 50 units from x = 30; the other 70 begin at 80 and
      // take 350. Each run of one background gives one box.
      expected.push_back("30 " + y + " 50 10 0.15 boxes ");
      expected.push_back("80 " + y + " 350 10 0.00 boxes ");
    } else {
      expected.push_back("30 " + y + " 400 10 0.00 boxes ");
    }
  }
  // A single blank stays in the string, while two become a move of 2 * 5 = 10 units. Parentheses
  // and control codes turn into octal escapes, a backslash is doubled, and byte C9 passes
  // unchanged. A change of text colour splits the string with a setgray.
  const std::vector<std::vector<std::string>> rows = {
      {"(Hallo) show ", "10 0 rmoveto", "(Welt) show"},
      {"(a b) show"},
      {std::string("(\\050x\\051\\\\\xC9\\007) show", 23)},
      {"(ab) show ", "10 0 rmoveto", "0.84 setgray", "(cd) show", "1.00 setgray"},
      {"(ef) show", "0.55 setgray", "(gh) show", "1.00 setgray"},
  };
  // The text follows in a second pass because PostScript paints over what is already there: a box
  // drawn later would cover the letters. Blank rows still get their moveto and setgray.
  for (int r = 0; r < 25; ++r) {
    expected.push_back("30 " + std::to_string(30 + 10 * (24 - r)) + " moveto");
    expected.push_back("1.00 setgray");
    if (r < static_cast<int>(rows.size()))
      expected.insert(expected.end(), rows[static_cast<std::size_t>(r)].begin(),
                      rows[static_cast<std::size_t>(r)].end());
  }
  expected.push_back("grestore");
  expected.push_back("%%EOF");
  EXPECT_EQ(dir.ReadFile("HC7.EPS"), Joined(expected));
  EXPECT_EQ(Konsol().HardcopyCounter, 8);
}

TEST_F(HardcopyTest, FileNamesFollowTheCounter) {
  struct Case {
    int counter, kind;
    std::string name;
  };
  // Four digits are the most that fit after HC in an eight-character name with room to spare; at
  // 10000 the dump is written without a number.
  const Case cases[] = {{1, 0, "HC1.C80"}, {2, 1, "HC2.EPS"}, {9999, 0, "HC9999.C80"}, {10000, 0, "HC.C80"}};
  for (const Case& c : cases) {
    Konsol().HardcopyCounter = c.counter;
    dir.WriteFile("BITMAP.PSC", "");
    Hardcopy(c.kind);
    EXPECT_TRUE(Exists(c.name)) << c.name;
  }
  // The old file is longer than the 4000 bytes of a dump, so a tail left standing would show in
  // the comparison.
  dir.WriteFile("HC5.C80", std::string(9000, 'z'));  // an existing file is overwritten
  Konsol().HardcopyCounter = 5;
  Hardcopy(kHardcopyCells);
  EXPECT_EQ(dir.ReadFile("HC5.C80"), Cells());
}

// The dump comes beside the old file and replaces it when complete; the user's files under
// the names it could have used meanwhile stay.
TEST_F(HardcopyTest, ALinkUnderTheNameIsReplacedNotWrittenThrough) {
  dir.WriteFile("ZIEL.TXT", "bleibt");
  // This name is already taken by a user's file, so the dump has to go through a different
  // temporary name.
  dir.WriteFile("HC1.$$$", "meins");
  ASSERT_EQ(symlink("ZIEL.TXT", "HC1.C80"), 0);
  Hardcopy(kHardcopyCells);
  EXPECT_EQ(dir.ReadFile("ZIEL.TXT"), "bleibt");
  EXPECT_EQ(dir.ReadFile("HC1.C80"), Cells());
  struct stat info{};
  // lstat looks at the name itself; stat would follow a link and report a regular file either way.
  ASSERT_EQ(lstat("HC1.C80", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(dir.ReadFile("HC1.$$$"), "meins");
}

// Returns 0 when the dump succeeds. Any other type of exception passes through and fails the test.
int RuntimeErrorOf(int kind) {
  try {
    Hardcopy(kind);
  } catch (const platform::RuntimeError& e) {
    return e.number;
  }
  return 0;
}

// An installed program that is started in a folder of the user's own takes the prolog
// installed beside it; a prolog of the folder's own still comes first.
TEST_F(HardcopyTest, PostScriptTakesTheInstalledPrologWhenTheFolderHasNone) {
  std::filesystem::create_directories(dir.Path() + "/usr/bin");
  std::filesystem::create_directories(dir.Path() + "/usr/share/memorandeur");
  dir.WriteFile("usr/share/memorandeur/BITMAP.PSC", "% installed prolog\r\n");
  // The installed prolog is looked for relative to the program file: from usr/bin to the folder
  // under usr/share.
  platform::TheMachine().programFile = dir.Path() + "/usr/bin/memorandeur";
  Konsol().HardcopyCounter = 1;
  Hardcopy(kHardcopyPostScript);
  EXPECT_NE(dir.ReadFile("HC1.EPS").find("% installed prolog\r\n"), std::string::npos);

  dir.WriteFile("BITMAP.PSC", "% own prolog\r\n");
  Hardcopy(kHardcopyPostScript);
  EXPECT_NE(dir.ReadFile("HC2.EPS").find("% own prolog\r\n"), std::string::npos);
  EXPECT_EQ(dir.ReadFile("HC2.EPS").find("installed"), std::string::npos);

  // Installed under a path that code page 437 cannot name: as without any prolog.
  std::filesystem::rename(dir.Path() + "/usr", dir.Path() + "/日");
  // The folder's own prolog would be taken first and hide the case tested here.
  std::filesystem::remove(dir.Path() + "/BITMAP.PSC");
  platform::TheMachine().programFile = dir.Path() + "/日/bin/memorandeur";
  EXPECT_EQ(RuntimeErrorOf(kHardcopyPostScript), 2);
}

TEST_F(HardcopyTest, FailuresAreRuntimeErrorsAndTheCounterStays) {
  Konsol().HardcopyCounter = 4;
  EXPECT_EQ(RuntimeErrorOf(kHardcopyPostScript), 2);  // no BITMAP.PSC
  EXPECT_FALSE(Exists("HC4.EPS"));

  // A directory under the target name cannot be replaced by a file.
  ASSERT_EQ(mkdir("HC4.C80", 0755), 0);  // cannot be created
  EXPECT_NE(RuntimeErrorOf(kHardcopyCells), 0);

  dir.WriteFile("HC5.C80", "alt");
  // 100 bytes are too few for the 4000 of a cell dump, so the write fails after the dump has
  // begun.
  platform::dos::SimulateDiskSpace(100);  // the disk fills up: the old dump stays
  Konsol().HardcopyCounter = 5;
  EXPECT_EQ(RuntimeErrorOf(kHardcopyCells), 101);
  EXPECT_EQ(Konsol().HardcopyCounter, 5);
  EXPECT_EQ(dir.ReadFile("HC5.C80"), "alt");
  // Neither failed dump may leave its temporary file behind.
  EXPECT_FALSE(Exists("HC4.$$$"));
  EXPECT_FALSE(Exists("HC5.$$$"));
}

}  // namespace
