#include "app/set/set_rescue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/set/unconfirmed_question.h"
#include "platform/cp437.h"
#include "platform/dos.h"

using namespace app;
using namespace apptest;
using namespace platform::literals;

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

    EXPECT_EQ(RescueUnsavedSet(), "Ungesicherte Fragen gerettet in " + here.Path() + "/" + c.expected);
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
  EXPECT_EQ(RescueUnsavedSet(), "Ungesicherte Fragen gerettet in " + dir.Path() + "/RETTE001.LRN");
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

// The question open in the entry or correction form goes into the rescue file after the
// others, typing included; a corrected question keeps its confirmed original in its place.
TEST_F(SetRescue, TheQuestionOpenInAFormIsRescuedAsOneMore) {
  const std::string withOpen = ", davon 1 unbestätigte Frage"_cp.str();
  const struct {
    const char* name;
    int questions;  // confirmed questions in the set
    int record;     // the one open in the form
    bool correcting;
    const char* typing;  // into field 1
    const char* rescuedLast;  // the last question in the rescue file; none when nothing extra
  } cases[] = {
      {"a new question half typed", 3, 4, false, "B\x84r", "B\x84r"},
      {"the first question of a set", 0, 1, false, "B\x84r", "B\x84r"},
      {"a new question still blank", 3, 4, false, "", nullptr},
      {"a correction typed into", 3, 2, true, "Tiger", "Tigerdie  cat  "},
      {"a correction not changed", 3, 2, true, "Katze", nullptr},
  };
  for (const auto& c : cases) {
    harness::ScopedTempDir here;
    ThreeQuestions();
    LearningSet& set = TheLearningSet();
    set.QuestionCounter = static_cast<std::int16_t>(c.questions + 1);
    set.Modified = c.questions > 0 && !c.correcting;  // a correction marks it once confirmed
    if (!c.correcting) set.Record(c.record) = Padded("");  // the entry record
    LearningSet expected = set;
    std::optional<QuestionRecord> original;
    if (c.correcting) original = set.Record(c.record);
    std::string text = std::string(c.typing) + std::string(5 - std::string(c.typing).size(), ' ');
    if (c.rescuedLast) expected.Record(expected.QuestionCounter++) = Padded(c.rescuedLast);
    const std::string before = EncodeLearningSet(set);
    {
      const UnconfirmedQuestion open(c.record, original);
      const TypingIntoField typing(1, text);
      const std::string line = RescueUnsavedSet();
      if (c.rescuedLast) {
        EXPECT_EQ(line, "Ungesicherte Fragen gerettet in " + here.Path() + "/RETTE001.LRN" + withOpen) << c.name;
        EXPECT_EQ(here.ReadFile("RETTE001.LRN"), EncodeLearningSet(expected)) << c.name;
      } else {
        EXPECT_EQ(line.find(withOpen), std::string::npos) << c.name;
      }
    }
    EXPECT_EQ(EncodeLearningSet(set), before) << c.name;
  }
}
