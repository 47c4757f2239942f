// A parametrised terminfo capability (a cursor move, an erase, a repeat) taken apart once into
// its fixed bytes and the places of its decimal numbers: its length for given parameters is
// known without formatting it, and only the form the writer chooses is filled in.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class CapabilityForm {
 public:
  // Formats the capability for up to two parameters; empty where the terminal has none.
  using Formatter = std::function<std::string(int, int)>;

  CapabilityForm() = default;
  // The form of what format gives. One that does not come apart into fixed bytes and decimal
  // numbers (binary or zero-padded parameters, arithmetic) is formatted by it each time.
  explicit CapabilityForm(Formatter format);
  // The form of a terminfo capability as the description holds it (padding marks dropped).
  static CapabilityForm Of(const std::string& capability);

  bool Empty() const { return !present_; }
  // Counted from the fixed bytes and the digits of the numbers: the writer asks often.
  std::size_t Size(int a, int b = 0) const {
    if (format_) return format_(a, b).size();
    std::size_t size = fixedSize_;
    for (const Number& number : numbers_) size += Digits((number.param == 0 ? a : b) + number.offset);
    return size;
  }
  void AppendTo(std::string& out, int a, int b = 0) const;

 private:
  // Fixed bytes, then parameter param (0 or 1; -1 for none) plus offset as a decimal number.
  struct Piece {
    std::string fixed;
    int param = -1;
    int offset = 0;
  };

  // Parameter param plus offset, written as a decimal number.
  struct Number {
    int param = 0;
    int offset = 0;
  };

  static std::size_t Digits(int value) {
    if (value >= 0 && value < 10) return 1;
    if (value >= 10 && value < 100) return 2;
    std::size_t digits = value < 0 ? 2 : 1;
    for (value = value < 0 ? -value : value; value >= 10; value /= 10) ++digits;
    return digits;
  }
  bool TakeApart(const std::string& sample, int a, int b);

  bool present_ = false;
  std::vector<Piece> pieces_;
  // The pieces' fixed bytes together, and their numbers.
  std::size_t fixedSize_ = 0;
  std::vector<Number> numbers_;
  Formatter format_;  // kept only where the form did not come apart
};

}  // namespace platform
