// The example sets the build makes from data/examples, as a learner gets them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/learning/answer_check.h"
#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "platform/cp437.h"

using namespace app;
using namespace platform::literals;

namespace {

// Puts the named example into the global set that Accepts and FieldSlice read. A failed ASSERT
// leaves only this helper, not the test that called it.
void LoadExample(const std::string& name) {
  std::ifstream in(std::string(MEMO_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  ASSERT_TRUE(in) << name;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ResetLearningSet();
  ASSERT_EQ(DecodeLearningSet(bytes, TheLearningSet()), DecodeResult::Ok);
  ASSERT_GT(TheLearningSet().QuestionCounter, 5);
}

// Whether the answer is right for field `field` of question `question`.
bool Accepts(int question, int field, const std::string& answer) {
  // The stored text is padded to the field's width, so the answer is brought to the same length: a
  // shorter one gets blanks, a longer one is cut. Leniency and number comparison come from the
  // mask of the field asked.
  const MaskField& mask = TheLearningSet().Field(field);
  const std::string stored = FieldSlice(question, field);
  std::string input = answer;
  input.resize(stored.size(), ' ');
  return AnswerMatches(stored, input, mask.Lenient == 1, mask.Numeric != 0);
}

}  // namespace

TEST(ExampleSets, EnglishWordsHaveTheThreeFieldMask) {
  LoadExample("ENGLISCH.LRN");
  const LearningSet& set = TheLearningSet();
  ASSERT_EQ(set.DefinedFields(), 3);
  EXPECT_EQ(set.Field(1).Label, "Deutsch");
  EXPECT_EQ(set.Field(2).Label, "Englisch");
  EXPECT_EQ(set.Field(3).Label, "Bemerkung");
  EXPECT_EQ(set.Row(1, 2), 2);
  EXPECT_EQ(set.Row(2, 1), 3);
  EXPECT_TRUE(Accepts(1, 2, "dog"));
  EXPECT_FALSE(Accepts(1, 2, "Dog"));
}

TEST(ExampleSets, FrenchTakesAnswersWithoutAccents) {
  LoadExample("FRANZ.LRN");
  // In code page 437 è is one byte, so the text has 8 bytes; in UTF-8 it would have 9.
  ASSERT_EQ(FieldSlice(1, 1).substr(0, 8), "la crème"_cp.str());
  EXPECT_TRUE(Accepts(1, 1, "la creme"));
  EXPECT_TRUE(Accepts(1, 1, "La Crème"_cp));
  EXPECT_TRUE(Accepts(2, 1, "naive"));
  EXPECT_FALSE(Accepts(3, 1, "le garcon"));  // ç keeps its cedilla: Ç is its capital
  EXPECT_FALSE(Accepts(1, 2, "die sahne"));
}

TEST(ExampleSets, YearsAreComparedAsNumbers) {
  LoadExample("JAHRE.LRN");
  ASSERT_EQ(FieldSlice(1, 2).substr(0, 4), "1492");
  EXPECT_TRUE(Accepts(1, 2, "1492"));
  // The leading zero counts for nothing in a numeric field. This needs a field of at least 5
  // characters, or Accepts would cut the answer to "0149".
  EXPECT_TRUE(Accepts(1, 2, "01492"));
  EXPECT_FALSE(Accepts(1, 2, "1493"));
}
