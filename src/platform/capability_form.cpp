/*
 * Learns a capability's layout by formatting it once with sample parameters and splitting the
 * result into fixed bytes and numbers close to a sample. The constructor then rebuilds the check
 * pairs from these pieces and keeps them only if the results equal the formatter's own. Otherwise
 * it drops them and stores the formatter, which AppendTo then calls instead of joining pieces.
 */
#include "platform/capability_form.h"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include <array>
#include <charconv>
#include <utility>

#include "platform/terminal_info.h"

namespace platform {

namespace {

// Parameters whose numbers are told apart even with an offset of up to two.
constexpr int kSampleA = 21, kSampleB = 53;
constexpr int kMaxOffset = 2;
// Parameters that the form must reproduce exactly: one and more digits, first smaller and larger.
constexpr std::array<std::pair<int, int>, 6> kChecks = {{{1, 2}, {2, 1}, {9, 10}, {99, 100}, {200, 9}, {1000, 1234}}};

}  // namespace

CapabilityForm::CapabilityForm(Formatter format) {
  const std::string sample = format(kSampleA, kSampleB);
  if (sample.empty()) return;
  present_ = true;
  if (TakeApart(sample, kSampleA, kSampleB)) {
    bool same = true;
    for (const auto& [a, b] : kChecks) {
      std::string mine;
      // format_ is still empty here, so this joins the pieces and does not call the formatter it
      // is compared with.
      AppendTo(mine, a, b);
      same = same && mine == format(a, b);
    }
    if (same) return;
  }
  pieces_.clear();
  numbers_.clear();
  fixedSize_ = 0;
  format_ = std::move(format);
}

CapabilityForm CapabilityForm::Of(const std::string& capability) {
  if (capability.empty()) return {};
  // Captures a copy of the string, because the stored formatter can outlive the argument.
  return CapabilityForm([capability](int a, int b) {
    const char* value = tiparm(capability.c_str(), a, b);
    return value == nullptr ? std::string() : WithoutPadding(value);
  });
}

bool CapabilityForm::TakeApart(const std::string& sample, int a, int b) {
  Piece piece;
  for (std::size_t i = 0; i < sample.size();) {
    std::size_t end = i;
    while (end < sample.size() && sample[end] >= '0' && sample[end] <= '9') ++end;
    int value = 0;
    // A run of six or more digits stays fixed text, which keeps value far inside the range of int.
    const bool number = end > i && end - i < 6 && std::from_chars(&sample[i], &sample[end], value).ec == std::errc();
    // With samples 21 and 53, a 22 becomes parameter 0 with offset 1, as in a cursor move that
    // counts from one; a 7 or 30 stays fixed.
    const int param = !number                            ? -1
                      : value - a >= -kMaxOffset && value - a <= kMaxOffset ? 0
                      : value - b >= -kMaxOffset && value - b <= kMaxOffset ? 1
                                                                            : -1;
    if (param < 0) {
      // Fixed bytes, digits of a fixed number among them.
      piece.fixed.append(sample, i, end > i ? end - i : 1);
      i = end > i ? end : i + 1;
      continue;
    }
    piece.param = param;
    piece.offset = value - (param == 0 ? a : b);
    pieces_.push_back(std::exchange(piece, {}));
    i = end;
  }
  // Bytes after the last number form a closing piece whose param stays -1.
  if (!piece.fixed.empty()) pieces_.push_back(std::move(piece));
  for (const Piece& each : pieces_) {
    fixedSize_ += each.fixed.size();
    if (each.param >= 0) numbers_.push_back(Number{each.param, each.offset});
  }
  return !pieces_.empty();
}

void CapabilityForm::AppendTo(std::string& out, int a, int b) const {
  if (format_) {
    out += format_(a, b);
    return;
  }
  for (const Piece& piece : pieces_) {
    out += piece.fixed;
    if (piece.param < 0) continue;
    std::array<char, 16> digits{};
    char* end =
        std::to_chars(digits.data(), digits.data() + digits.size(), (piece.param == 0 ? a : b) + piece.offset).ptr;
    out.append(digits.data(), end);
  }
}

}  // namespace platform
