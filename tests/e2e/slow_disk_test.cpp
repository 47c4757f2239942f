// Loading and saving on a slow disk (a network folder): the box that asks the user to wait is
// on the screen while the program waits for the disk, and the status line follows the work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/set_file.h"

namespace {

// Names a file in the program's folder; the preloaded disk is slow while it is missing.
constexpr const char* kRelease = "disk-ready";

// The box stays while the disk keeps the program waiting: the work is not done before release.
testing::AssertionResult StillWaiting(const e2e::TmuxSession& s, const std::string& title, const std::string& done) {
  const std::string screen = s.Screen();
  if (screen.find(title) != std::string::npos && screen.find("Bitte warten!") != std::string::npos &&
      screen.find(done) == std::string::npos)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "not the box \"" << title << "\" of unfinished work:\n" << screen;
}

// Slow from the start; released at the end too, so that a failed test leaves no program waiting.
class SlowDisk {
 public:
  explicit SlowDisk(const e2e::TmuxSession& s) : release_(s.Directory() + "/" + kRelease) {}
  ~SlowDisk() { Release(); }
  SlowDisk(const SlowDisk&) = delete;
  SlowDisk& operator=(const SlowDisk&) = delete;

  void Release() const { e2e::WriteFile(release_, ""); }
  void Slow() const { std::filesystem::remove(release_); }

 private:
  std::string release_;
};

// The program with the slow disk preloaded; the sanitiser runtime lets a library come first.
std::vector<std::string> ProgramOnSlowDisk() {
  const char* own = std::getenv("ASAN_OPTIONS");
  return {"env", std::string("LD_PRELOAD=") + MEMO_SLOW_DISK,
          "ASAN_OPTIONS=" + std::string(own ? own : "") + ":verify_asan_link_order=0",
          std::string("SLOW_DISK_UNTIL=") + kRelease, MEMO_PROGRAM};
}

}  // namespace

TEST(SlowDiskE2E, LoadAndSaveShowTheWaitBoxWhileTheDiskWorks) {
  e2e::TmuxSession s(ProgramOnSlowDisk());
  const SlowDisk disk(s);
  const std::string set = e2e::LearningSetFile({{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}}}, {{1, 1, 1}},
                                               {e2e::Padded("Hund", 160)});
  e2e::WriteFile(s.Directory() + "/KURS.LRN", set);

  ASSERT_TRUE(e2e::ReachMainMenu(s));
  ASSERT_TRUE(e2e::Walk(s, {{{"3"}, "KURS.LRN"}, {{"Enter"}, "Bitte warten!"}}));
  EXPECT_TRUE(StillWaiting(s, "Lernstoffdatei laden:", e2e::SetStatus("KURS.LRN", 1)));
  disk.Release();
  ASSERT_TRUE(s.WaitForText(e2e::SetStatus("KURS.LRN", 1)));

  disk.Slow();
  ASSERT_TRUE(e2e::Walk(s, {{{"4"}, "Dateiname: >KURS    .LRN<"},
                            {{"Enter"}, "Überschreiben (J/N)?"},
                            {{"j"}, "Bitte warten!"}}));
  EXPECT_TRUE(StillWaiting(s, "Lernstoff speichern:", e2e::SetStatus("KURS.LRN", 1)));
  disk.Release();
  ASSERT_TRUE(s.WaitForText(e2e::SetStatus("KURS.LRN", 1)));
  EXPECT_EQ(s.ReadFile("KURS.LRN"), set);
}
