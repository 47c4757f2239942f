#include "app/set/set_rescue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "platform/dos.h"

using namespace app;
using namespace apptest;

namespace {

class SetRescue : public FileDialogTest {
 protected:
  // Three questions entered since the set was last saved.
  void SetUp() override {
    FileDialogTest::SetUp();
    ThreeQuestions();
    TheLearningSet().Modified = true;
  }
};

TEST_F(SetRescue, ModifiedSetGoesToTheFirstFreeNameAndStaysAsItIs) {
  struct Case {
    std::vector<std::string> files;  // in the directory before
    std::string setName;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "", "RETTE001.LRN"},
      {{"rette001.lrn", "RETTE002.LRN"}, "", "RETTE003.LRN"},
      // The set's own file is never the rescue file, also when it is gone.
      {{}, "rette001", "RETTE002.LRN"},
  };
  for (const Case& c : cases) {
    harness::ScopedTempDir here;
    for (const std::string& file : c.files) here.WriteFile(file, "user's own");
    LearningSet& set = TheLearningSet();
    set.SetName = c.setName;
    const std::string before = EncodeLearningSet(set);

    EXPECT_EQ(RescueUnsavedSet(), "Ungesicherte Fragen gerettet in " + c.expected);
    EXPECT_EQ(here.ReadFile(c.expected), before);
    for (const std::string& file : c.files) EXPECT_EQ(here.ReadFile(file), "user's own");
    EXPECT_TRUE(set.Modified);
    EXPECT_EQ(set.SetName, c.setName);
    EXPECT_EQ(EncodeLearningSet(set), before);
  }
}

TEST_F(SetRescue, NothingToRescueWritesNothing) {
  LearningSet& set = TheLearningSet();
  set.Modified = false;
  EXPECT_EQ(RescueUnsavedSet(), "");
  set.Modified = true;
  set.QuestionCounter = 1;
  EXPECT_EQ(RescueUnsavedSet(), "");
  EXPECT_EQ(dir.ReadFile("RETTE001.LRN"), "");
  platform::dos::DirSearch search;
  platform::dos::DirEntry entry;
  EXPECT_EQ(platform::dos::FindFirst("*.*", 0, search, entry), platform::dos::kNoMoreFiles);
}

// The entry form marks the set modified as soon as it opens; left at once, the set is still
// what its file holds, and a rescue file would only be a copy of it.
TEST_F(SetRescue, SetThatItsOwnFileHoldsIsNotRescued) {
  LearningSet& set = TheLearningSet();
  set.SetName = "KURS";
  set.SetFile = "kurs.LRN";
  dir.WriteFile("kurs.LRN", EncodeLearningSet(set));
  EXPECT_EQ(RescueUnsavedSet(), "");
  EXPECT_EQ(dir.ReadFile("RETTE001.LRN"), "");

  dir.WriteFile("kurs.LRN", EncodeLearningSet(set) + "x");
  EXPECT_EQ(RescueUnsavedSet(), "Ungesicherte Fragen gerettet in RETTE001.LRN");
  EXPECT_EQ(dir.ReadFile("RETTE001.LRN"), EncodeLearningSet(set));
}

TEST_F(SetRescue, FullDiskLeavesNoPartFileAndSaysSo) {
  platform::dos::SimulateDiskSpace(100);
  EXPECT_EQ(RescueUnsavedSet(), "Ungesicherte Fragen konnten nicht gerettet werden!");
  platform::dos::DirSearch search;
  platform::dos::DirEntry entry;
  EXPECT_EQ(platform::dos::FindFirst("*.*", 0, search, entry), platform::dos::kNoMoreFiles);
}

}  // namespace
