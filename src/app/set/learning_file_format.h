// The learning-set file ".LRN" byte for byte: a 40-byte signature, the header, ten field
// blocks, the mask rows, the question counter and the questions, every integer in one byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/set/learning_set.h"

namespace app {

inline constexpr std::string_view FileMagic{"Ravu Memorandeur 1.00  Datendatei  ZOKA\x1A", 40};

inline constexpr std::size_t kOffsetReserved1 = 40;
inline constexpr std::size_t kOffsetReserved2 = 41;
inline constexpr std::size_t kOffsetFieldCount = 42;
inline constexpr std::size_t kOffsetFields = 43;
inline constexpr std::size_t kFieldBlockBytes = 90;
inline constexpr std::size_t kLabelBytes = 80;
inline constexpr std::size_t kOffsetRows = 943;
inline constexpr std::size_t kOffsetQuestionCounter = 955;
inline constexpr std::size_t kOffsetQuestions = 956;
// The reader and the writer go through the file in order; the offsets must follow one another.
static_assert(kOffsetReserved1 == FileMagic.size() && kOffsetReserved2 == kOffsetReserved1 + 1 &&
              kOffsetFieldCount == kOffsetReserved2 + 1 && kOffsetFields == kOffsetFieldCount + 1);
static_assert(kFieldBlockBytes == kLabelBytes + kAttributeCount &&
              kOffsetRows == kOffsetFields + kFieldSlots * kFieldBlockBytes);
static_assert(kOffsetQuestionCounter == kOffsetRows + 2 * kRowPositions &&
              kOffsetQuestions == kOffsetQuestionCounter + 1);
// The most a load reads: the header and 100 questions; later bytes are never looked at.
inline constexpr std::size_t kLargestFile = kOffsetQuestions + kMaxQuestions * kRecordLength;

// Reads a file's bytes in order; a read past the end fails, and once failed stays so.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  std::string ReadFixedText(std::size_t n);
  std::int16_t ReadByteValue();
  bool Failed() const { return failed_; }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool failed_ = false;
};

// Collects a file's bytes in order.
class ByteWriter {
 public:
  void WriteTextBytes(std::string_view text) { bytes_.append(text); }
  void WriteByteValue(std::int16_t value) { bytes_.push_back(static_cast<char>(value & 0xFF)); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The file of a set: 956 + 160 x (QuestionCounter - 1) bytes.
std::string EncodeLearningSet(const LearningSet& set);

enum class DecodeResult {
  Ok,
  BadFormat,  // shorter than the signature, or a different signature
  Truncated,  // the file ends before the data its header announces
};
// Fills mask, counters and questions of set (which the caller has reset) from a file's bytes.
// A file may claim more than the set holds: at most ten field definitions and 100 questions
// are taken.
DecodeResult DecodeLearningSet(std::string_view bytes, LearningSet& set);

}  // namespace app
