// WERTE: the stored text form of each element type, which is also the reader of loose input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vars/typed_variable.h"

namespace vars {

std::string BlankText(const TypedVariable& entry);
// The stored text for whatever was typed or set; the empty text gives BlankText.
std::string NormaliseValue(std::string_view text, const TypedVariable& entry);
// text + n blanks, cut to n characters.
std::string PadOrCut(std::string_view text, int n);

// A positive whole number right-aligned in n characters; zero, negative or too large: blanks.
std::string FormatWhole(std::string_view text, int n);
// FormatWhole with every blank turned into "0".
std::string ZeroFilled(std::string_view text, int n);
std::string FormatDecimal(std::string_view text, int digits, int decimals);
std::string FormatSigned(std::string_view text, int digits, int decimals);
std::string FormatCharCode(std::string_view text);
std::string FormatAmount(std::string_view text, std::int16_t typeCode);
std::string FormatCheckNumber(std::string_view text);
std::string FormatLogical(std::string_view text);

// The digits and "#" of a number with blanks dropped; empty when anything else occurs.
std::string DigitsOnly(std::string_view text);
// Weights 2, 3, 4, ... from the last digit; 0 when the remainder is below 2, else 11 - remainder.
char CheckDigit(std::string_view digits);

}  // namespace vars
