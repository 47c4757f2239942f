// One fuzzer input cut into the parts a target needs: single bytes that choose, parts whose
// length the input gives, and the rest. An input that runs out yields zeros and empty parts,
// so every input means something.
#pragma once

#include <cstdint>
#include <string_view>

namespace fuzzing {

class FuzzInput {
 public:
  explicit FuzzInput(std::string_view bytes) : rest_(bytes) {}

  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  // A part of up to 255 bytes: its length is the next byte.
  std::string_view Part() {
    const std::string_view part = rest_.substr(0, Byte());
    rest_.remove_prefix(part.size());
    return part;
  }
  std::string_view Rest() {
    const std::string_view rest = rest_;
    rest_ = {};
    return rest;
  }
  bool Empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace fuzzing
