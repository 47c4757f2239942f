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
  std::size_t Size(int a, int b = 0) const;
  void AppendTo(std::string& out, int a, int b = 0) const;

 private:
  // Fixed bytes, then parameter param (0 or 1; -1 for none) plus offset as a decimal number.
  struct Piece {
    std::string fixed;
    int param = -1;
    int offset = 0;
  };

  bool TakeApart(const std::string& sample, int a, int b);

  bool present_ = false;
  std::vector<Piece> pieces_;
  Formatter format_;  // kept only where the form did not come apart
};

}  // namespace platform
