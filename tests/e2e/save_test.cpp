// Saving over files that are not simply there: two set files whose names differ only in case,
// a folder that takes no new file (also on a full disk), a set file that is a link.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/program.h"
#include "e2e/set_file.h"

namespace {

std::string OneQuestionSet(const std::string& word) {
  return e2e::LearningSetFile({{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}}}, {{1, 1, 1}},
                              {e2e::Padded(word, 160)});
}

}  // namespace

TEST(SaveE2E, NamesDifferingInCaseReplaceTheFileAskedAbout) {
  e2e::TmuxSession s({MEMO_PROGRAM});
  const std::string lower = OneQuestionSet("Hund");
  const std::string upper = OneQuestionSet("Wolf");
  e2e::WriteFile(s.Directory() + "/tiere.lrn", lower);
  e2e::WriteFile(s.Directory() + "/TIERE.LRN", upper);

  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("tiere.lrn"));
  s.SendKeys({"Down", "Enter"});  // TIERE.LRN comes first
  ASSERT_TRUE(s.WaitForText("[Datei tiere.LRN, 1 Fragen]"));

  s.SendKeys({"4"});
  ASSERT_TRUE(s.WaitForText("Dateiname: >tiere   .LRN<"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Überschreiben (J/N)?"));
  EXPECT_TRUE(s.WaitForText(" tiere.lrn "));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("[Datei tiere.LRN, 1 Fragen]"));
  EXPECT_EQ(s.ReadFile("TIERE.LRN"), upper);
  EXPECT_EQ(s.ReadFile("tiere.lrn"), lower);

  s.SendKeys({"4"});  // a name typed in a third spelling: the question names the file replaced
  ASSERT_TRUE(s.WaitForText("Dateiname: >tiere   .LRN<"));
  s.SendKeys({"C-y"});
  s.SendText("Tiere");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Überschreiben (J/N)?"));
  EXPECT_TRUE(s.WaitForText(" TIERE.LRN "));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("[Datei Tiere.LRN, 1 Fragen]"));
  EXPECT_EQ(s.ReadFile("TIERE.LRN"), lower);
  EXPECT_EQ(s.ReadFile("tiere.lrn"), lower);
}

// A folder that takes no new file still lets a writable set file be saved: in place.
TEST(SaveE2E, FolderWithoutWriteAccessSavesInPlace) {
  e2e::TmuxSession s({MEMO_PROGRAM});
  const std::string set = OneQuestionSet("Hund");
  e2e::WriteFile(s.Directory() + "/KURS.LRN", set + "Rest");  // a save writes the set alone
  ASSERT_EQ(chmod(s.Directory().c_str(), 0555), 0);

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(e2e::SaveOverOwnFile(s, "KURS", 1));
  EXPECT_EQ(s.ReadFile("KURS.LRN"), set);
  chmod(s.Directory().c_str(), 0755);
}

// A set file kept as a link into another folder stays a link; the linked file gets the set.
TEST(SaveE2E, ALinkedSetFileIsSavedThroughTheLink) {
  e2e::TmuxSession s({MEMO_PROGRAM});
  const std::string set = OneQuestionSet("Hund");
  ASSERT_EQ(mkdir((s.Directory() + "/Sync").c_str(), 0755), 0);
  e2e::WriteFile(s.Directory() + "/Sync/kurs.lrn", set + "Rest");  // a save writes the set alone
  ASSERT_EQ(symlink("Sync/kurs.lrn", (s.Directory() + "/KURS.LRN").c_str()), 0);

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(e2e::SaveOverOwnFile(s, "KURS", 1));
  EXPECT_EQ(s.ReadFile("Sync/kurs.lrn"), set);
  struct stat st {};
  ASSERT_EQ(lstat((s.Directory() + "/KURS.LRN").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

namespace {

// A small file system of its own, mounted for one test (only root may), filled up to the
// last byte but for what is in it when it fills.
class FullDisk {
 public:
  FullDisk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "memo-full-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=16k") == 0;
  }
  ~FullDisk() {
    if (mounted_) {
      chmod(path_.c_str(), 0755);
      umount2(path_.c_str(), MNT_DETACH);
    }
    if (!path_.empty()) rmdir(path_.c_str());
  }
  bool Mounted() const { return mounted_; }
  const std::string& Path() const { return path_; }
  // Takes every byte that is left.
  void Fill() const {
    std::FILE* filler = std::fopen((path_ + "/FILLER").c_str(), "wb");
    const std::string block(512, 'f');
    while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    if (filler != nullptr) std::fclose(filler);
  }

 private:
  std::string path_;
  bool mounted_ = false;
};

}  // namespace

// Written in place on a full disk, a set that needs more room than the old file had leaves
// that file as it was, byte for byte, and the program says it was not saved.
TEST(SaveE2E, FolderWithoutWriteAccessOnAFullDiskKeepsTheOldFile) {
  const FullDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a file system needs root";
  const std::string old = e2e::LearningSetFile(
      {{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}}, {"Bedeutung", {1, 1, 22, 3, 2, 18, 11, 20, 0, 0}}},
      {{1, 1, 1}, {2, 1, 2}}, {e2e::Padded("Hund", 160)});
  e2e::WriteFile(disk.Path() + "/KURS.LRN", old);
  disk.Fill();
  ASSERT_EQ(chmod(disk.Path().c_str(), 0555), 0);
  e2e::TmuxSession s({"sh", "-c", "cd \"$0\" && exec \"$1\"", disk.Path(), MEMO_PROGRAM});

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  for (int q = 2; q <= 21; ++q) s.SendKeys({"Frage" + std::to_string(q), "Enter", "Enter", "j"});  // 4,316 bytes
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText(e2e::SetStatus("KURS.LRN", 21)));
  ASSERT_TRUE(e2e::Walk(s, {{{"4"}, "Dateiname: >KURS    .LRN<"},
                            {{"Enter"}, "Überschreiben (J/N)?"},
                            {{"j"}, "Datei nicht gespeichert!"}}));
  EXPECT_EQ(e2e::FileContents(disk.Path() + "/KURS.LRN"), old);
}
