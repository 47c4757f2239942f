/*
 * Holds the program's one learning set in a file-local object and gives the rest of the program
 * its operations on mask and questions. Question text has no storage of its own per field: a
 * field's slice cuts its part out of a fixed-length record, and FieldSlice and StoreSlice both go
 * through FieldRange to find it. ResetLearningSet has to run before records are used, since it is
 * what brings them to full length. BuildColumnOrder derives the field order from the two mask
 * rows, so it has to run again after they change.
 */
#include "app/set/learning_set.h"

#include <algorithm>
#include <stdexcept>

#include "app/common/draw_box.h"

namespace app {

namespace {

LearningSet theSet;

struct SliceRange {
  std::size_t offset = 0;  // 0-based
  std::size_t length = 0;
};

// The field's slice limited to the record's positions 1..160, so that reading and writing
// agree for any values a file brings.
SliceRange FieldRange(const MaskField& field) {
  // Start 155 with length 10 gives end 161, so offset 154 and 6 characters; start 0 with length 5
  // gives positions 1..4. The sum is computed as int, so large 16-bit values from a file cannot
  // overflow it.
  const int start = std::max<int>(field.SliceStart, 1);
  const int end = std::min<int>(field.SliceStart + field.SliceLength, kRecordLength + 1);
  if (end <= start) return {};
  return {static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start)};
}

}  // namespace

std::int16_t& MaskField::Attribute(int number) {
  switch (number) {
    case 1: return InUse;
    case 2: return InUse2;
    case 3: return BoxWidth;
    case 4: return BoxHeight;
    case 5: return BoxLeft;
    case 6: return BoxTop;
    case 7: return SliceStart;
    case 8: return SliceLength;
    case 9: return Numeric;
    case 10: return Lenient;
    default: throw std::out_of_range("field attribute");
  }
}

std::int16_t MaskField::Attribute(int number) const {
  // The cast only reuses the switch above; the value is returned as a copy, so the const field
  // stays unchanged.
  return const_cast<MaskField&>(*this).Attribute(number);
}

std::size_t LearningSet::RowIndex(int row, int position) {
  if (row < 1 || row > 2 || position < 1 || position > kRowPositions) {
    throw std::out_of_range("mask row position");
  }
  // Row 2, position 1 becomes index 6. The check above is needed because position 7 of row 1 would
  // otherwise land on that same entry.
  return static_cast<std::size_t>((row - 1) * kRowPositions + position - 1);
}

int LearningSet::DefinedFields() const { return std::clamp<int>(FieldCountWord - 1, 0, kFieldSlots); }

int LearningSet::RowField(int row, int position) const {
  if (row < 1 || row > 2 || position < 1 || position > kRowPositions) return 0;
  const int field = Row(row, position);
  return field >= 1 && field <= DefinedFields() ? field : 0;
}

LearningSet& TheLearningSet() { return theSet; }

MaskCopy CopyOfMask() { return {theSet.Fields, theSet.Rows, theSet.FieldCountWord}; }

void NoteMaskChange(const MaskCopy& before) {
  if (theSet.QuestionCounter > 1 && CopyOfMask() != before) theSet.Modified = true;
}

void ResetLearningSet() {
  LearningSet& set = theSet;
  set.Modified = false;
  set.Reserved1 = 0;
  set.Reserved2 = 0;
  SetDefaultMask();
  // A default-constructed record is an empty string, and substr or replace at an offset beyond its
  // end would throw.
  for (QuestionRecord& record : set.Records) record.assign(kRecordLength, ' ');
  set.QuestionCounter = 1;
  set.SetName.clear();
  set.SetFile.clear();
  set.SetFileStamp.reset();
}

void SetDefaultMask() {
  LearningSet& set = theSet;
  // Clearing everything first leaves SliceStart and SliceLength of field 1 at 0, so the default
  // field yields empty text until a slice is set.
  set.Fields.fill(MaskField{});
  set.Rows.fill(0);
  MaskField& first = set.Field(1);
  first.Label = "NONAME";
  first.InUse = 1;
  first.InUse2 = 1;
  first.BoxWidth = 20;
  first.BoxHeight = 3;
  first.BoxLeft = 2;
  first.BoxTop = kUpperRowTop;
  set.Row(1, 1) = 1;
  set.FieldCountWord = 2;
}

std::string FieldSlice(int record, int field) {
  const MaskField& f = theSet.Field(field);
  if (f.InUse == 0) return {};
  const SliceRange range = FieldRange(f);
  return theSet.Record(record).substr(range.offset, range.length);
}

void StoreFieldSlice(int record, int field, std::string_view text) {
  StoreSlice(theSet.Record(record), theSet.Field(field), text);
}

void StoreSlice(QuestionRecord& record, const MaskField& field, std::string_view text) {
  const SliceRange range = FieldRange(field);
  const std::size_t count = std::min(range.length, text.size());
  // Replacing count characters by exactly count keeps the record's length. A text shorter than the
  // slice leaves the rest of the slice as it was.
  record.replace(range.offset, count, text.substr(0, count));
}

void BuildColumnOrder() {
  LearningSet& set = theSet;
  int k = 1;
  bool lowerRow = false;
  for (int i = 1; i <= set.DefinedFields(); ++i) {
    // With fields 1 and 2 in the upper row and 3 in the lower, i = 3 finds upper position 3 empty,
    // takes lower position 1 and continues there from position 2. A full upper row ends the same
    // way, because RowField returns 0 for position 7.
    if (!lowerRow && set.RowField(1, k) > 0) {
      set.Column(i) = static_cast<std::int16_t>(set.RowField(1, k++));
    } else if (!lowerRow) {
      set.Column(i) = static_cast<std::int16_t>(set.RowField(2, 1));
      k = 2;
      lowerRow = true;
    } else {
      set.Column(i) = static_cast<std::int16_t>(set.RowField(2, k++));
    }
  }
}

std::string FileBaseName(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\:");
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  // Cuts at the first dot, and a name without one stays whole: "C:\SETS\ENGLISCH1.LRN" becomes
  // "ENGLISCH1" here and "ENGLISCH" below.
  name = name.substr(0, name.find('.'));
  return std::string(name.substr(0, 8));
}

void ShowQuestion(int record) {
  for (int i = 1; i <= theSet.DefinedFields(); ++i) {
    const MaskField& f = theSet.Field(i);
    WriteClipped(f.BoxTop + 2, f.BoxLeft + 2, FieldSlice(record, i));
  }
}

}  // namespace app
