/*
 * Builds, cuts, searches and converts short texts of one byte per character, using 16-bit counts
 * and 1-based positions. Where the length of a returned text depends on the input, CutToShort or
 * the range check in RepeatChar keeps it within 255 characters, and the functions that change a
 * string in place never lengthen it. Counts and positions out of range give a shortened or empty
 * text or 0. The functions share no state and can be called in any order.
 */
#include "screen/text.h"

#include <algorithm>

#include "platform/dos.h"

namespace screen {

namespace {

constexpr std::size_t Clamp(std::int16_t n, std::size_t length) {
  return n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), length);
}

}  // namespace

std::string CutToShort(std::string_view text) { return std::string(text.substr(0, kShortTextCapacity)); }

std::string Spaces(std::int16_t n) { return RepeatChar(n, ' '); }

std::string RepeatChar(std::int16_t n, char c) {
  if (n < 1 || n > static_cast<std::int16_t>(kShortTextCapacity)) return {};
  return std::string(static_cast<std::size_t>(n), c);
}

std::string LeftPart(std::string_view text, std::int16_t n) {
  return CutToShort(text.substr(0, Clamp(n, text.size())));
}

std::string RightPart(std::string_view text, std::int16_t n) {
  // Clamp keeps the subtraction from wrapping below zero: 3 of "HELLO" starts at 5 - 3 = 2 and
  // gives "LLO", while 9 starts at 0.
  return CutToShort(text.substr(text.size() - Clamp(n, text.size())));
}

std::string MidPart(std::string_view text, std::int16_t start, std::int16_t count) {
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  if (from >= text.size() || count <= 0) return {};
  return CutToShort(text.substr(from, static_cast<std::size_t>(count)));
}

void Overlay(std::string& target, std::int16_t position, std::string_view source) {
  // Characters that would land before the first position are dropped, not written.
  for (std::size_t i = 0; i < source.size(); ++i) {
    // With position -1 the first two source characters map to -2 and -1 and are skipped; the third
    // lands at index 0.
    const long at = static_cast<long>(position) - 1 + static_cast<long>(i);
    if (at < 0) continue;
    if (static_cast<std::size_t>(at) >= target.size()) break;
    target[static_cast<std::size_t>(at)] = source[i];
  }
}

std::int16_t PosFrom(std::int16_t start, std::string_view text, std::string_view sub) {
  // find would report an empty sub as a match at the start position, so it is ruled out here.
  if (sub.empty()) return 0;
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  if (from >= text.size()) return 0;
  const std::size_t found = text.find(sub, from);
  return found == std::string_view::npos ? 0 : static_cast<std::int16_t>(found + 1);
}

void TrimRight(std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
}

void TrimBoth(std::string& text) {
  // A text of blanks only gives npos, which min turns into the full length, so everything is
  // erased.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  TrimRight(text);
}

std::string Trimmed(std::string_view text) {
  // The cut comes before the trim, so leading blanks use up part of the 255 characters.
  std::string copy = CutToShort(text);
  TrimBoth(copy);
  return copy;
}

std::string UpperText(std::string_view text) {
  std::string result = CutToShort(text);
  std::transform(result.begin(), result.end(), result.begin(), platform::dos::Capitalize);
  return result;
}

bool TextToBool(std::string_view text) {
  return !text.empty() && std::string_view("JXYjxy").find(text.front()) != std::string_view::npos;
}

std::string BoolToText(bool flag) { return flag ? "X" : " "; }

}  // namespace screen
