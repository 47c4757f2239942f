// KONSOL text utilities on ShortText values: code page 437 bytes, at most 255 characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

inline constexpr std::size_t kShortTextCapacity = 255;

// A text cut to the capacity of a ShortText.
std::string CutToShort(std::string_view text);

// n blanks / n copies of c; empty when n < 1 or n > 255.
std::string Spaces(std::int16_t n);
std::string RepeatChar(std::int16_t n, char c);

// Parts of a text; n <= 0 gives the empty text, n beyond the length the whole text.
std::string LeftPart(std::string_view text, std::int16_t n);
std::string RightPart(std::string_view text, std::int16_t n);
// count characters from the 1-based position start, as far as the text goes.
std::string MidPart(std::string_view text, std::int16_t start, std::int16_t count);
// Writes source over target from the 1-based position on; target keeps its length.
void Overlay(std::string& target, std::int16_t position, std::string_view source);
// 1-based position of the first sub that begins at or after start (0: anywhere); 0 when none.
std::int16_t PosFrom(std::int16_t start, std::string_view text, std::string_view sub);

void TrimRight(std::string& text);
void TrimBoth(std::string& text);
std::string Trimmed(std::string_view text);

// Upper case through the code page 437 table of DOS (ä -> Ä, è -> E, ß stays).
std::string UpperText(std::string_view text);

// Check-box texts: J X Y j x y as the first character mean true; "X" / " " back.
bool TextToBool(std::string_view text);
std::string BoolToText(bool flag);

}  // namespace screen
