// The learning set: the input mask and the questions, the one piece of application data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace app {

inline constexpr int kRecordLength = 160;  // characters of every question record
inline constexpr int kRecordCount = 101;   // records 1..101; 101 never holds a question
inline constexpr int kMaxQuestions = 100;
inline constexpr int kFieldSlots = 10;      // field definitions 1..10
inline constexpr int kRowPositions = 6;     // positions per row of the mask
inline constexpr int kAttributeCount = 10;  // integer attributes of a field
inline constexpr int kUpperRowTop = 11;
inline constexpr int kLowerRowTop = 18;

// Exactly kRecordLength characters; a blank record is all blanks.
using QuestionRecord = std::string;

struct MaskField {
  std::string Label;
  std::int16_t InUse = 0;     // 1 defined; FieldSlice takes any non-zero value as in use
  std::int16_t InUse2 = 0;    // set with InUse, read by nobody, kept in files
  std::int16_t BoxWidth = 0;  // inner width of the box; the text has BoxWidth - 2 characters
  std::int16_t BoxHeight = 0;
  std::int16_t BoxLeft = 0;
  std::int16_t BoxTop = 0;      // 11 upper row, 18 lower row
  std::int16_t SliceStart = 0;  // 1-based position in the question record
  std::int16_t SliceLength = 0;
  std::int16_t Numeric = 0;  // answers compared as numbers
  std::int16_t Lenient = 0;  // answers compared ignoring upper and lower case

  // Attribute 1..10 in the order files store them (InUse .. Lenient).
  std::int16_t& Attribute(int number);
  std::int16_t Attribute(int number) const;
  bool operator==(const MaskField&) const = default;
};

struct LearningSet {
  std::array<QuestionRecord, kRecordCount> Records;     // records 1..101
  std::array<std::int16_t, kFieldSlots> ColumnOrder{};  // entries 1..10
  std::array<std::int16_t, 2 * kRowPositions> Rows{};   // (row 1..2, position 1..6)
  std::array<MaskField, kFieldSlots> Fields;            // fields 1..10
  std::int16_t SelectedField = 0;
  std::int16_t FieldCountWord = 0;   // defined fields + 1; below 3 no usable mask
  std::int16_t QuestionCounter = 1;  // questions + 1; 101 is a full set
  std::int16_t Reserved1 = 0;
  std::int16_t Reserved2 = 0;
  std::string SetName;  // at most 8 characters
  // The file named SetName, as spelled on disk: where the set was loaded from or last
  // saved to (names that differ only in case can be different files here); empty for none.
  std::string SetFile;
  // SetFile as this program last read or wrote it; a save over a file with another stamp
  // would undo what another program put there since.
  std::optional<platform::dos::FileStamp> SetFileStamp;
  bool Modified = false;

  // 1-based access as the algorithms number things; out-of-range numbers throw.
  QuestionRecord& Record(int number) { return Records.at(number - 1); }
  const QuestionRecord& Record(int number) const { return Records.at(number - 1); }
  MaskField& Field(int number) { return Fields.at(number - 1); }
  const MaskField& Field(int number) const { return Fields.at(number - 1); }
  std::int16_t& Row(int row, int position) { return Rows.at(RowIndex(row, position)); }
  std::int16_t Row(int row, int position) const { return Rows.at(RowIndex(row, position)); }
  std::int16_t& Column(int number) { return ColumnOrder.at(number - 1); }
  std::int16_t Column(int number) const { return ColumnOrder.at(number - 1); }

  // Number of defined fields, never more than the ten slots hold.
  int DefinedFields() const;
  // The field at (row, position), 0 when the place lies outside the rows or names no
  // defined field.
  int RowField(int row, int position) const;

 private:
  static std::size_t RowIndex(int row, int position);
};

// The application's one learning set, alive for the whole run.
LearningSet& TheLearningSet();

// What the mask editor and the learning options change: the fields and their rows.
struct MaskCopy {
  std::array<MaskField, kFieldSlots> Fields;
  std::array<std::int16_t, 2 * kRowPositions> Rows{};
  std::int16_t FieldCountWord = 0;
  bool operator==(const MaskCopy&) const = default;
};
MaskCopy CopyOfMask();
// A changed mask is the user's work as much as a question is: a set that holds questions
// counts as modified once its mask differs from before. One without questions stays as it
// is, since it cannot be saved.
void NoteMaskChange(const MaskCopy& before);

void ResetLearningSet();
void SetDefaultMask();
// The text of field `field` in record `record`: empty for a field not in use; the slice
// is cut to the positions the record has.
std::string FieldSlice(int record, int field);
// Copies the first SliceLength characters of text into the field's place in the record
// (only the positions the record has; it keeps its 160 characters).
void StoreFieldSlice(int record, int field, std::string_view text);
void StoreSlice(QuestionRecord& record, const MaskField& field, std::string_view text);
void BuildColumnOrder();
// The name part of a path, without directory and extension, cut to 8 characters.
std::string FileBaseName(std::string_view path);
// Writes the field texts of one record into the field boxes, in the current colour.
void ShowQuestion(int record);

}  // namespace app
