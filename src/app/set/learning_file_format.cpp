/*
 * Turns the learning set into its file image and back. Encoder and decoder walk the same sequence,
 * so a change of order or width in one must be made in the other. The reader remembers a failure,
 * which lets the decoder read a whole run of values and check once at its end.
 */
#include "app/set/learning_file_format.h"

#include <algorithm>

#include "screen/text.h"

namespace app {

namespace {

std::string FixedWidth(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::int16_t Clamped(std::int16_t value, int low, int high) {
  return static_cast<std::int16_t>(std::clamp<int>(value, low, high));
}

void ReadField(ByteReader& reader, MaskField& field) {
  field.Label = reader.ReadFixedText(kLabelBytes);
  screen::TrimRight(field.Label);
  for (int a = 1; a <= kAttributeCount; ++a) field.Attribute(a) = reader.ReadByteValue();
}

}  // namespace

std::string ByteReader::ReadFixedText(std::size_t n) {
  // position_ never passes the end, so the subtraction cannot wrap. A failed read still returns n
  // characters, because ReadByteValue takes the first one unchecked.
  if (failed_ || bytes_.size() - position_ < n) {
    failed_ = true;
    return std::string(n, ' ');
  }
  std::string text(bytes_.substr(position_, n));
  position_ += n;
  return text;
}

std::int16_t ByteReader::ReadByteValue() {
  // Goes through unsigned char so that byte 200 reads as 200, not as -56 where char is signed.
  return static_cast<std::int16_t>(static_cast<unsigned char>(ReadFixedText(1)[0]));
}

std::string EncodeLearningSet(const LearningSet& set) {
  ByteWriter out;
  out.WriteTextBytes(FileMagic);
  out.WriteByteValue(set.Reserved1);
  out.WriteByteValue(set.Reserved2);
  out.WriteByteValue(set.FieldCountWord);
  for (int f = 1; f <= kFieldSlots; ++f) {
    const MaskField& field = set.Field(f);
    out.WriteTextBytes(FixedWidth(field.Label, kLabelBytes));
    for (int a = 1; a <= kAttributeCount; ++a) out.WriteByteValue(field.Attribute(a));
  }
  for (int k = 1; k <= kRowPositions; ++k) {
    out.WriteByteValue(set.Row(1, k));
    out.WriteByteValue(set.Row(2, k));
  }
  out.WriteByteValue(set.QuestionCounter);
  // The counter is one above the number of questions: 4 writes records 1 to 3.
  for (int q = 1; q < set.QuestionCounter; ++q) out.WriteTextBytes(FixedWidth(set.Record(q), kRecordLength));
  return out.Bytes();
}

DecodeResult DecodeLearningSet(std::string_view bytes, LearningSet& set) {
  ByteReader in(bytes);
  if (in.ReadFixedText(FileMagic.size()) != FileMagic || in.Failed()) return DecodeResult::BadFormat;
  set.Reserved1 = in.ReadByteValue();
  set.Reserved2 = in.ReadByteValue();
  // A byte of 200 becomes 11 here, which DefinedFields turns into ten fields.
  set.FieldCountWord = Clamped(in.ReadByteValue(), 0, kFieldSlots + 1);
  for (int f = 1; f <= kFieldSlots; ++f) ReadField(in, set.Field(f));
  for (int k = 1; k <= kRowPositions; ++k) {
    set.Row(1, k) = in.ReadByteValue();
    set.Row(2, k) = in.ReadByteValue();
  }
  const std::int16_t counter = Clamped(in.ReadByteValue(), 1, kRecordCount);
  // Mask values are already in the set by now, so after Truncated the caller has to reset it.
  if (in.Failed()) return DecodeResult::Truncated;
  set.QuestionCounter = counter;
  for (int q = 1; q < counter; ++q) {
    std::string record = in.ReadFixedText(kRecordLength);
    if (in.Failed()) return DecodeResult::Truncated;
    set.Record(q) = std::move(record);
  }
  return DecodeResult::Ok;
}

}  // namespace app
