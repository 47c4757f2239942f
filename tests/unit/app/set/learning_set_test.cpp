/*
 * Checks the question set held in memory: its state after a reset, the slices that mask fields cut
 * from a record of 160 characters, the column order and the drawing of a question. The tests
 * change the one object that TheLearningSet returns, so those that use it call ResetLearningSet
 * before they build their own state or check the defaults. Records, fields, rows and slice
 * positions count from 1.
 */
#include "app/set/learning_set.h"

#include <gtest/gtest.h>

#include "app/app_fixture.h"
#include "support/harness.h"

using namespace app;

using apptest::DefineField;

TEST(LearningSet, ResetGivesEmptyUnnamedSetWithDefaultMask) {
  LearningSet& set = TheLearningSet();
  // The values set here differ from the defaults, and the reference is taken before the reset, so
  // ResetLearningSet has to clear this same object in place.
  set.Modified = true;
  set.Reserved1 = 5;
  set.QuestionCounter = 7;
  set.SetName = "KURS";
  set.Record(3) = std::string(160, 'x');
  set.Field(4).InUse = 1;
  set.Row(2, 3) = 4;
  ResetLearningSet();

  EXPECT_FALSE(set.Modified);
  EXPECT_EQ(set.Reserved1, 0);
  EXPECT_EQ(set.QuestionCounter, 1);
  // One more than the number of fields in use: the default mask has one field, so the word is 2.
  EXPECT_EQ(set.FieldCountWord, 2);
  EXPECT_EQ(set.SetName, "");
  for (int q = 1; q <= kRecordCount; ++q) EXPECT_EQ(set.Record(q), std::string(160, ' '));
  const MaskField& first = set.Field(1);
  EXPECT_EQ(first.Label, "NONAME");
  EXPECT_EQ(first.InUse, 1);
  EXPECT_EQ(first.BoxWidth, 20);
  EXPECT_EQ(first.BoxHeight, 3);
  EXPECT_EQ(first.BoxLeft, 2);
  EXPECT_EQ(first.BoxTop, 11);
  EXPECT_EQ(first.SliceStart, 0);
  EXPECT_EQ(set.Field(4).InUse, 0);
  EXPECT_EQ(set.Row(1, 1), 1);
  EXPECT_EQ(set.Row(2, 3), 0);
}

TEST(LearningSet, AttributesAreNumberedInFileOrder) {
  MaskField field;
  for (int a = 1; a <= kAttributeCount; ++a) field.Attribute(a) = static_cast<std::int16_t>(a * 10);
  EXPECT_EQ(field.InUse, 10);
  EXPECT_EQ(field.BoxLeft, 50);
  EXPECT_EQ(field.SliceLength, 80);
  EXPECT_EQ(field.Lenient, 100);
}

TEST(FieldSlice, CutsTheFieldOutOfTheRecord) {
  ResetLearningSet();
  LearningSet& set = TheLearningSet();
  std::string record(160, ' ');
  for (int i = 0; i < 160; ++i) record[static_cast<std::size_t>(i)] = static_cast<char>('A' + i % 26);
  set.Record(2) = record;
  DefineField(2, 2, 11, 3, 4);
  EXPECT_EQ(FieldSlice(2, 2), "CDEF");

  set.Field(2).InUse = 0;  // characters at that place do not count for an unused field
  EXPECT_EQ(FieldSlice(2, 2), "");
  EXPECT_EQ(FieldSlice(2, 1), "");  // the default mask: slice 0, length 0

  DefineField(3, 2, 11, 158, 10);  // reaches past the end: cut there
  EXPECT_EQ(FieldSlice(2, 3), record.substr(157));
  DefineField(3, 2, 11, 161, 10);
  EXPECT_EQ(FieldSlice(2, 3), "");
}

TEST(FieldSlice, StoringWritesOnlyThePositionsTheRecordHas) {
  ResetLearningSet();
  DefineField(2, 2, 11, 3, 4);
  StoreFieldSlice(5, 2, "wxyz and more");
  EXPECT_EQ(TheLearningSet().Record(5), "  wxyz" + std::string(154, ' '));

  DefineField(3, 2, 11, 255, 255);  // a file's mask may place a slice anywhere
  StoreFieldSlice(5, 3, std::string(255, 'q'));
  DefineField(3, 2, 11, 0, 3);  // positions 0..2: only 1 and 2 exist
  StoreFieldSlice(5, 3, "abc");
  // The text is laid from position 1 on, not from the missing 0: 'a' and 'b' fill 1 and 2, 'c' is
  // dropped, and "wxyz" from position 3 stays.
  EXPECT_EQ(FieldSlice(5, 3), "ab");
  EXPECT_EQ(TheLearningSet().Record(5), "abwxyz" + std::string(154, ' '));
}

TEST(BuildColumnOrder, UpperRowThenLowerRow) {
  ResetLearningSet();
  LearningSet& set = TheLearningSet();
  set.FieldCountWord = 5;
  set.Row(1, 1) = 1;
  set.Row(1, 2) = 3;
  set.Row(2, 1) = 2;
  set.Row(2, 2) = 4;
  set.Column(5) = 9;
  BuildColumnOrder();
  EXPECT_EQ(set.Column(1), 1);
  EXPECT_EQ(set.Column(2), 3);
  EXPECT_EQ(set.Column(3), 2);
  EXPECT_EQ(set.Column(4), 4);
  EXPECT_EQ(set.Column(5), 9);  // after n entries: left as it was

  // With the upper row empty the lower fields start at column 1, in the order of their row and not
  // by field number.
  set.Rows.fill(0);
  set.FieldCountWord = 3;
  set.Row(2, 1) = 2;
  set.Row(2, 2) = 1;
  BuildColumnOrder();
  EXPECT_EQ(set.Column(1), 2);
  EXPECT_EQ(set.Column(2), 1);
}

TEST(BuildColumnOrder, SixUpperFieldsAndOneLower) {
  ResetLearningSet();
  LearningSet& set = TheLearningSet();
  set.FieldCountWord = 8;
  for (int k = 1; k <= 6; ++k) set.Row(1, k) = static_cast<std::int16_t>(k);
  set.Row(2, 1) = 7;
  BuildColumnOrder();
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(set.Column(i), i);
}

TEST(FileBaseName, NamePartWithoutDirectoryAndExtension) {
  // The name starts after the last backslash or colon, ends at the first dot and is cut to eight
  // characters; upper and lower case stay as given.
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\KURSE\\VOKABEL1.LRN", "VOKABEL1"},
      {"A.B.LRN", "A"},
      {"SPRACHKURS.LRN", "SPRACHKU"},
      {"A:KURS.LRN", "KURS"},
      {"kurs1", "kurs1"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileBaseName(c.path), c.name) << c.path;
}

TEST(ShowQuestion, WritesEveryDefinedFieldIntoItsBoxClippedAtTheEdge) {
  harness::Boot();
  ResetLearningSet();
  LearningSet& set = TheLearningSet();
  DefineField(1, 2, 11, 1, 5);
  DefineField(2, 40, 18, 6, 3);
  DefineField(3, 76, 11, 9, 5);  // text from column 78: two characters fit
  set.FieldCountWord = 4;
  set.Record(1) = "Hund Katze Maus" + std::string(145, ' ');
  ShowQuestion(1);
  // Text starts two columns right of BoxLeft and two rows below BoxTop: a box at 2, 11 writes from
  // column 4 in row 13.
  EXPECT_EQ(harness::Text(13, 4, 5), "Hund ");
  EXPECT_EQ(harness::Text(20, 42, 3), "Kat");
  EXPECT_EQ(harness::Text(13, 78, 2), "ze");
  // What does not fit into field 3, " Ma", must not wrap into the next row.
  EXPECT_EQ(harness::Text(14, 0, 3), "   ");
}
