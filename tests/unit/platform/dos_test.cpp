/*
 * Exercises a layer that offers DOS file calls on top of the host's file system. Calls return a
 * DOS error code and pass handles, counts, positions and directory entries back through reference
 * parameters. Names arrive in code page 437 with backslashes and in any case, and are matched to
 * the files as spelled on disk. The tests set up and inspect files directly through the temporary
 * directory, so the layer's own reading does not vouch for its writing. Handles and the simulated
 * disk space belong to the process, so the fixture resets the services before and after each test.
 */
#include "platform/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>

#include "platform/cp437.h"
#include "support/harness.h"

using namespace platform::dos;
using namespace platform::literals;

namespace {

class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override { ResetFileServices(); }
  void TearDown() override { ResetFileServices(); }

  // Opens or creates a file and writes bytes to it; the handle stays open.
  Handle CreateWith(std::string_view name, std::string_view bytes) {
    Handle h = 0;
    EXPECT_EQ(Create(name, 0, h), kOk) << name;
    // The count is separate from the code because a write that is cut short still returns kOk.
    std::size_t done = 0;
    EXPECT_EQ(Write(h, bytes.data(), bytes.size(), done), kOk);
    EXPECT_EQ(done, bytes.size());
    return h;
  }

  // Reads once from the current position, up to count bytes. Right after writing, the position is
  // at the end, so a Seek has to come first.
  std::string ReadAll(Handle h, std::size_t count = 100) {
    std::string buffer(count, '\0');
    std::size_t done = 0;
    EXPECT_EQ(Read(h, buffer.data(), count, done), kOk);
    buffer.resize(done);
    return buffer;
  }

  static void MakeReadOnly(const std::string& path) { chmod(path.c_str(), 0444); }

  // Collects into a sorted set because the order of a directory listing is not fixed. The loop
  // stops at any code but kOk, so a wrong path looks like no match here; tests that care about the
  // code call FindFirst themselves.
  std::set<std::string> Search(std::string_view pattern, std::uint8_t mask = 0x21) {
    std::set<std::string> names;
    DirSearch search;
    DirEntry entry;
    for (auto code = FindFirst(pattern, mask, search, entry); code == kOk; code = FindNext(search, entry))
      names.insert(entry.name);
    return names;
  }

  harness::ScopedTempDir dir;
};

TEST_F(DosFiles, WrittenBytesReadBackAfterSeek) {
  // The length is given because of the NUL inside. Neither it nor the byte 1A, which DOS text
  // files use as an end mark, may end the data early.
  const Handle h = CreateWith("DATA.BIN", std::string("ab\0cd\x1a", 6));
  // DOS keeps handles 0 to 4 for the standard devices.
  EXPECT_GE(h, 5);
  // A value no Seek here yields, so a position left unset would be noticed.
  std::uint32_t position = 99;
  EXPECT_EQ(Seek(h, 0, 0, position), kOk);
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(ReadAll(h), std::string("ab\0cd\x1a", 6));
  EXPECT_EQ(ReadAll(h), "");  // end of file: no error, nothing read
  // Origin 2 counts from the end: 6 - 2 = 4, which leaves the last two bytes to read.
  EXPECT_EQ(Seek(h, -2, 2, position), kOk);
  EXPECT_EQ(position, 4u);
  EXPECT_EQ(ReadAll(h), "d\x1a");
  EXPECT_EQ(Seek(h, 2, 0, position), kOk);
  // Origin 1 counts from the current position: 2 + 1 = 3. Origins go no further than 2.
  EXPECT_EQ(Seek(h, 1, 1, position), kOk);
  EXPECT_EQ(position, 3u);
  EXPECT_EQ(Seek(h, 0, 3, position), kInvalidFunction);
  EXPECT_EQ(Close(h), kOk);
  EXPECT_EQ(dir.ReadFile("DATA.BIN"), std::string("ab\0cd\x1a", 6));
}

TEST_F(DosFiles, TruncateCutsAtTheCurrentPosition) {
  const Handle h = CreateWith("T.TXT", "0123456789");
  std::uint32_t position = 0;
  // Truncate takes no length; the position set here decides what remains.
  ASSERT_EQ(Seek(h, 4, 0, position), kOk);
  EXPECT_EQ(Truncate(h), kOk);
  EXPECT_EQ(Commit(h), kOk);
  EXPECT_EQ(Close(h), kOk);
  EXPECT_EQ(dir.ReadFile("T.TXT"), "0123");
}

TEST_F(DosFiles, CreateTruncatesAnExistingFileOfAnyCase) {
  dir.WriteFile("lern.lrn", "old contents");
  // The existing file is emptied and keeps its spelling. A new file beside it would differ in case
  // alone, and lookups that ignore case could not tell the two apart.
  const Handle h = CreateWith("LERN.LRN", "new");
  EXPECT_EQ(Close(h), kOk);
  EXPECT_EQ(dir.ReadFile("lern.lrn"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/LERN.LRN"));
}

// Neither another spelling of the name nor a link someone put there is ever written through.
TEST_F(DosFiles, CreateNewRefusesEveryExistingNameAndCreatesTheRest) {
  dir.WriteFile("lern.lrn", "old contents");
  // The link leads to a file that does not exist. A create that followed it would make that file,
  // so its absence is checked below.
  std::filesystem::create_symlink(dir.Path() + "/elsewhere", dir.Path() + "/LINK.LRN");
  Handle h = 0;
  EXPECT_EQ(CreateNew("LERN.LRN", 0, h), kFileExists);
  EXPECT_EQ(CreateNew("link.lrn", 0, h), kFileExists);
  EXPECT_EQ(dir.ReadFile("lern.lrn"), "old contents");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/elsewhere"));
  // A name that is really new keeps the case it was given in.
  ASSERT_EQ(CreateNew("Neu.LRN", 0, h), kOk);
  std::size_t done = 0;
  EXPECT_EQ(Write(h, "new", 3, done), kOk);
  EXPECT_EQ(Close(h), kOk);
  EXPECT_EQ(dir.ReadFile("Neu.LRN"), "new");
}

TEST_F(DosFiles, OpenFindsTheNameIgnoringCase) {
  dir.WriteFile("lern.lrn", "abc");
  dir.WriteFile("Äpfel.txt", "umlaut");
  Handle h = 0;
  ASSERT_EQ(Open("LERN.LRN", kAccessRead, h), kOk);
  EXPECT_EQ(ReadAll(h), "abc");
  EXPECT_EQ(Close(h), kOk);
  // The disk name is UTF-8 and the argument code page 437, so the match also has to fold the
  // umlaut. The further bits in the access byte do not disturb the open.
  ASSERT_EQ(Open("äPFEL.TXT"_cp, kAccessRead | 0x40 | kNoInherit, h), kOk);
  EXPECT_EQ(ReadAll(h), "umlaut");
  EXPECT_EQ(Close(h), kOk);
  // Drive C with no directory stands for the current directory; drive A is refused in the test of
  // error codes.
  ASSERT_EQ(Open("c:Lern.Lrn", kAccessRead, h), kOk);
  EXPECT_EQ(Close(h), kOk);
}

TEST_F(DosFiles, NamesWithDirectories) {
  std::filesystem::create_directory(dir.Path() + "/sub");
  dir.WriteFile("sub/x.txt", "in sub");
  Handle h = 0;
  ASSERT_EQ(Open("sub\\X.TXT", kAccessRead, h), kOk);
  EXPECT_EQ(ReadAll(h), "in sub");
  EXPECT_EQ(Close(h), kOk);
  // The directory part is matched in any case too, and the entries carry the bare file name.
  EXPECT_EQ(Search("SUB\\*.*"), (std::set<std::string>{"x.txt"}));
}

TEST_F(DosFiles, ErrorCodesAsDosReportsThem) {
  dir.WriteFile("RO.LRN", "keep");
  MakeReadOnly(dir.Path() + "/RO.LRN");
  std::filesystem::create_directory(dir.Path() + "/SUB");
  // Starts at 7 to show that a failed open sets the handle to 0.
  Handle h = 7;
  EXPECT_EQ(Open("MISSING.LRN", kAccessRead, h), kFileNotFound);
  EXPECT_EQ(h, 0);
  // A missing directory has another code than a missing file in a directory that exists.
  EXPECT_EQ(Open("NODIR\\A.LRN", kAccessRead, h), kPathNotFound);
  EXPECT_EQ(Create("NODIR\\A.LRN", 0, h), kPathNotFound);
  EXPECT_EQ(Open("RO.LRN", kAccessReadWrite, h), kAccessDenied);
  EXPECT_EQ(Open("RO.LRN", kAccessWrite, h), kAccessDenied);
  EXPECT_EQ(Create("RO.LRN", 0, h), kAccessDenied);
  EXPECT_EQ(Delete("RO.LRN"), kAccessDenied);
  // Access codes run from 0 to 2.
  EXPECT_EQ(Open("RO.LRN", 3, h), kInvalidAccessCode);
  EXPECT_EQ(Open("SUB", kAccessRead, h), kAccessDenied);
  EXPECT_EQ(Create("SUB", 0, h), kAccessDenied);
  // A name with wildcards cannot be created and is answered like a bad path.
  EXPECT_EQ(Create("A*.LRN", 0, h), kPathNotFound);
  EXPECT_EQ(Open("A:RO.LRN", kAccessRead, h), kInvalidDrive);
  EXPECT_EQ(Delete("MISSING.LRN"), kFileNotFound);
  // None of the refused calls may have changed the file, the failed Create included.
  EXPECT_EQ(dir.ReadFile("RO.LRN"), "keep");

  ASSERT_EQ(Open("RO.LRN", kAccessRead, h), kOk);
  std::size_t done = 0;
  // The handle was opened for reading, and that alone decides; the count stays unused.
  EXPECT_EQ(Write(h, "x", 1, done), kAccessDenied);
  EXPECT_EQ(Truncate(h), kAccessDenied);
  EXPECT_EQ(Close(h), kOk);
  // A closed handle is invalid at once, so closing twice is reported.
  EXPECT_EQ(Close(h), kInvalidHandle);
  char byte = 0;
  EXPECT_EQ(Read(h, &byte, 1, done), kInvalidHandle);
  // Handle 0 does not belong to a file opened here.
  EXPECT_EQ(Read(0, &byte, 1, done), kInvalidHandle);
}

TEST_F(DosFiles, HandlesRunOut) {
  dir.WriteFile("A.TXT", "a");
  std::vector<Handle> handles;
  Handle h = 0;
  std::uint16_t code = kOk;
  while ((code = Open("A.TXT", kAccessRead, h)) == kOk && handles.size() < 1000) handles.push_back(h);
  EXPECT_EQ(code, kTooManyOpenFiles);
  EXPECT_EQ(h, 0);
  // No handle may be given out twice while it is open.
  EXPECT_EQ(std::set<Handle>(handles.begin(), handles.end()).size(), handles.size());
  EXPECT_EQ(Close(handles.back()), kOk);
  EXPECT_EQ(Open("A.TXT", kAccessRead, h), kOk);
  // It was the single free one, so the next open has to return it.
  EXPECT_EQ(h, handles.back());  // a closed handle is given out again
}

TEST_F(DosFiles, CreateReadOnlyGivesAWritableHandleToAReadOnlyFile) {
  const Handle h = CreateWith("NEW.TXT", "x");
  EXPECT_EQ(Close(h), kOk);
  Handle ro = 0;
  ASSERT_EQ(Create("RO.TXT", kAttrReadOnly, ro), kOk);
  std::size_t done = 0;
  // The read-only attribute applies to later opens; the handle that came from Create can still
  // fill the file.
  EXPECT_EQ(Write(ro, "data", 4, done), kOk);
  EXPECT_EQ(Close(ro), kOk);
  EXPECT_EQ(dir.ReadFile("RO.TXT"), "data");
  Handle again = 0;
  EXPECT_EQ(Open("RO.TXT", kAccessReadWrite, again), kAccessDenied);
}

TEST_F(DosFiles, FullDiskWritesWhatFitsAndReportsTheShortCount) {
  // The space is shared by all writes that follow: 6 bytes leave 4, so the second write stores
  // abcd and the third nothing. All three return kOk, so a caller has to compare the counts.
  SimulateDiskSpace(10);
  Handle h = 0;
  ASSERT_EQ(Create("FULL.LRN", 0, h), kOk);
  std::size_t done = 0;
  EXPECT_EQ(Write(h, "123456", 6, done), kOk);
  EXPECT_EQ(done, 6u);
  EXPECT_EQ(Write(h, "abcdef", 6, done), kOk);
  EXPECT_EQ(done, 4u);
  EXPECT_EQ(Write(h, "z", 1, done), kOk);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(Close(h), kOk);
  EXPECT_EQ(dir.ReadFile("FULL.LRN"), "123456abcd");

  // Lifts the limit again.
  SimulateDiskSpace(std::nullopt);
  ASSERT_EQ(Open("FULL.LRN", kAccessWrite, h), kOk);
  EXPECT_EQ(Write(h, "0123456789AB", 12, done), kOk);
  EXPECT_EQ(done, 12u);
}

TEST_F(DosFiles, RenameReplacesAnExistingTarget) {
  dir.WriteFile("lern.lrn", "old");
  dir.WriteFile("LERN.$$$", "new");
  // An existing target is replaced, not refused, and keeps its spelling on disk: the new contents
  // are found under lern.lrn.
  EXPECT_EQ(Rename("LERN.$$$", "LERN.LRN"), kOk);
  EXPECT_EQ(dir.ReadFile("lern.lrn"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/LERN.$$$"));
  EXPECT_EQ(Search("*.*"), (std::set<std::string>{"lern.lrn"}));

  EXPECT_EQ(Rename("MISSING", "X"), kFileNotFound);
  dir.WriteFile("RO.LRN", "keep");
  MakeReadOnly(dir.Path() + "/RO.LRN");
  // A read-only target is protected even though the directory itself would allow the replacement.
  EXPECT_EQ(Rename("lern.lrn", "ro.lrn"), kAccessDenied);
  EXPECT_EQ(dir.ReadFile("RO.LRN"), "keep");
  EXPECT_EQ(Rename("lern.lrn", "NEU.LRN"), kOk);
  EXPECT_EQ(dir.ReadFile("NEU.LRN"), "new");
}

// A save puts its work file in place of the set's file: a private file stays private, a
// shared one stays writable for the group.
TEST_F(DosFiles, RenameKeepsThePermissionsOfTheReplacedFile) {
  for (const mode_t mode : {0600, 0664}) {
    dir.WriteFile("PRIV.LRN", "old");
    ASSERT_EQ(chmod((dir.Path() + "/PRIV.LRN").c_str(), mode), 0);
    dir.WriteFile("PRIV.$$$", "new");
    // The work file gets a mode that differs from both tested ones, so keeping its own would be
    // noticed.
    ASSERT_EQ(chmod((dir.Path() + "/PRIV.$$$").c_str(), 0644), 0);
    EXPECT_EQ(Rename("PRIV.$$$", "PRIV.LRN"), kOk);
    struct stat st {};
    ASSERT_EQ(stat((dir.Path() + "/PRIV.LRN").c_str(), &st), 0);
    // The mask removes the file type and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(dir.ReadFile("PRIV.LRN"), "new");
  }
}

// A folder without write permission takes no new name and loses none, whoever runs the
// program; its files can still be written in place.
TEST_F(DosFiles, FolderWithoutWriteAccessKeepsItsNames) {
  dir.WriteFile("DA.LRN", "alt");
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  Handle h = 0;
  EXPECT_EQ(Create("NEU.LRN", 0, h), kAccessDenied);
  EXPECT_EQ(CreateNew("NEU.LRN", 0, h), kAccessDenied);
  EXPECT_EQ(Delete("DA.LRN"), kAccessDenied);
  EXPECT_EQ(Rename("DA.LRN", "NEU.LRN"), kAccessDenied);
  // Create on a name that exists empties the file in place and needs no new directory entry, so it
  // works where the calls above are denied.
  ASSERT_EQ(Create("da.lrn", 0, h), kOk);
  std::size_t done = 0;
  EXPECT_EQ(Write(h, "neu", 3, done), kOk);
  EXPECT_EQ(Close(h), kOk);
  // Gives the permission back, without which the folder could not be emptied after the test.
  chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(Search("*.*"), (std::set<std::string>{"DA.LRN"}));
  EXPECT_EQ(dir.ReadFile("DA.LRN"), "neu");
}

// A save through a link writes the file the link leads to, so that the link stays; names
// that are no link stay as they are.
TEST_F(DosFiles, FollowLinksNamesTheFileALinkLeadsTo) {
  namespace fs = std::filesystem;
  dir.WriteFile("KURS.LRN", "set");
  fs::create_directories(dir.Path() + "/Sync/Ordner");
  fs::create_directories(dir.Path() + "/Синх");
  dir.WriteFile("Sync/Ordner/Ziel Datei", "set");
  dir.WriteFile("Синх/kurs.lrn", "set");
  // The target has a long name with a blank in it: what a link leads to need not be a DOS name.
  fs::create_symlink("Sync/Ordner/Ziel Datei", dir.Path() + "/LINK.LRN");
  // A link to a link, which has to be followed to the end.
  fs::create_symlink("LINK.LRN", dir.Path() + "/ZWEI.LRN");
  // Leads nowhere, which is answered as a missing file.
  fs::create_symlink("FEHLT.LRN", dir.Path() + "/LEER.LRN");
  fs::create_symlink("Sync", dir.Path() + "/ORDNER.LRN");
  // The folder's Cyrillic name has no form in code page 437, so the path cannot be returned and
  // the call fails.
  fs::create_symlink("Синх/kurs.lrn", dir.Path() + "/FREMD.LRN");
  // Resolved first, because the temporary directory may itself be reached through a link.
  const std::string linked = (fs::canonical(dir.Path()) / "Sync/Ordner/Ziel Datei").string();
  const struct {
    const char* name;
    std::uint16_t code;
    std::string followed;  // UTF-8
  } cases[] = {
      {"KURS.LRN", kOk, "KURS.LRN"},   {"NEU.LRN", kOk, "NEU.LRN"},     {"link.lrn", kOk, linked},
      {"ZWEI.LRN", kOk, linked},       {"LEER.LRN", kFileNotFound, ""}, {"ORDNER.LRN", kAccessDenied, ""},
      {"FREMD.LRN", kPathNotFound, ""},
  };
  for (const auto& c : cases) {
    std::string followed;
    EXPECT_EQ(FollowLinks(c.name, followed), c.code) << c.name;
    // The path is compared only after success; it comes back in code page 437 and is converted for
    // that.
    if (c.code == kOk) {
      EXPECT_EQ(platform::ToUtf8(followed), c.followed) << c.name;
    }
  }
}

TEST_F(DosFiles, DeleteRemovesTheFileOfAnyCase) {
  dir.WriteFile("weg.lrn", "x");
  EXPECT_EQ(Delete("WEG.LRN"), kOk);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/weg.lrn"));
}

TEST_F(DosFiles, SearchMatchesWildcardsAsDosAndSeesOnlyEightThreeNames) {
  // The names from LONGNAME1.LRN on, except the last, do not fit the DOS pattern: nine letters
  // before the dot, four after it, nothing before it, two dots, or a blank. They must not turn up
  // in any search.
  for (const char* name : {"A.LRN", "ab.lrn", "B.LRN", "KURS1.LRN", "C.TXT", "NOEXT", "LONGNAME1.LRN",
                           "x.lrnx", ".hidden", "a.b.lrn", "with space.lrn", "Übung.lrn"})
    dir.WriteFile(name, "x");
  std::filesystem::create_directory(dir.Path() + "/DIR.LRN");
  // The mask adds kinds of entries to the ordinary files, which are found even with 0: DIR.LRN
  // appears under 3F alone. A pattern without a dot matches names without an ending, while *.*
  // takes those as well. A question mark at the end of a part may also match nothing, so A?.LRN
  // finds A.LRN.
  struct Case {
    std::string pattern;
    std::uint8_t mask;
    std::set<std::string> names;
  } cases[] = {
      {"*.LRN", 0x21, {"A.LRN", "ab.lrn", "B.LRN", "KURS1.LRN", "Übung.lrn"_cp}},
      {"*.lrn", 0x3F, {"A.LRN", "ab.lrn", "B.LRN", "KURS1.LRN", "Übung.lrn"_cp, "DIR.LRN"}},
      {"*.*", 0x00, {"A.LRN", "ab.lrn", "B.LRN", "KURS1.LRN", "Übung.lrn"_cp, "C.TXT", "NOEXT"}},
      {"*", 0x00, {"NOEXT"}},
      {"?.LRN", 0x00, {"A.LRN", "B.LRN"}},
      {"A?.LRN", 0x00, {"A.LRN", "ab.lrn"}},
      {"A*X.LRN", 0x00, {"A.LRN", "ab.lrn"}},  // after "*" the rest of the part is ignored
      {"*.L*", 0x00, {"A.LRN", "ab.lrn", "B.LRN", "KURS1.LRN", "Übung.lrn"_cp}},
      {"c.txt", 0x00, {"C.TXT"}},
      {"üBUNG.LRN"_cp, 0x00, {"Übung.lrn"_cp}},
      {"*.HTM", 0x3F, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search(c.pattern, c.mask), c.names) << c.pattern;

  DirSearch search;
  DirEntry entry;
  // No match in an existing directory and a missing directory give different codes.
  EXPECT_EQ(FindFirst("*.HTM", 0x3F, search, entry), kNoMoreFiles);
  EXPECT_EQ(FindFirst("NODIR\\*.*", 0x3F, search, entry), kPathNotFound);
}

TEST_F(DosFiles, SearchReportsSizeDateTimeAndAttributes) {
  dir.WriteFile("SIZE.TXT", std::string(1234, 'x'));
  dir.WriteFile("RO.TXT", "");
  MakeReadOnly(dir.Path() + "/RO.TXT");
  std::tm when{};
  when.tm_year = 98;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 9;
  when.tm_min = 7;
  when.tm_sec = 31;
  // Leaves it to mktime whether summer time applies. The time is local, so the search has to
  // report local time as well.
  when.tm_isdst = -1;
  const timeval times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
  utimes((dir.Path() + "/SIZE.TXT").c_str(), times);

  DirSearch search;
  DirEntry entry;
  ASSERT_EQ(FindFirst("size.txt", 0x21, search, entry), kOk);
  EXPECT_EQ(entry.name, "SIZE.TXT");
  EXPECT_EQ(entry.size, 1234u);
  // Year, month and day are packed into one word. Years count from 1980, so 98 becomes 18, and the
  // month counts from 1, so 2 becomes 3.
  EXPECT_EQ(entry.date, (18 << 9) | (3 << 5) | 5);
  // Seconds are stored in steps of two: 31 becomes 15 and the odd second is lost.
  EXPECT_EQ(entry.time, (9 << 11) | (7 << 5) | 15);
  EXPECT_EQ(entry.attributes, kAttrArchive);
  // A pattern without wildcards matches one file, and the next step ends the search.
  EXPECT_EQ(FindNext(search, entry), kNoMoreFiles);

  ASSERT_EQ(FindFirst("RO.TXT", 0x21, search, entry), kOk);
  // The missing write permission on disk appears as the read-only attribute, in addition to the
  // archive one.
  EXPECT_EQ(entry.attributes, kAttrArchive | kAttrReadOnly);
  EXPECT_EQ(entry.size, 0u);
}

TEST_F(DosFiles, ResetClosesEveryHandle) {
  const Handle h = CreateWith("A.TXT", "a");
  ResetFileServices();
  // The handle was still open before the reset, so the code shows that the reset closed it.
  EXPECT_EQ(Close(h), kInvalidHandle);
}

}  // namespace
