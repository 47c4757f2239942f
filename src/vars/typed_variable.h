// WERTE: one entry of the variable table and the type codes of its elements.
#pragma once

#include <cstdint>
#include <string>

namespace vars {

inline constexpr std::int16_t kTypeText = 0;      // S
inline constexpr std::int16_t kTypeWhole = 1;     // N
inline constexpr std::int16_t kTypeDecimal = 2;   // B
inline constexpr std::int16_t kTypeSigned = 3;    // K
inline constexpr std::int16_t kTypeCharCode = 4;  // H
inline constexpr std::int16_t kTypeDate = 5;      // T
inline constexpr std::int16_t kTypeAmount1 = 6;   // D1 .. D4 are 6 .. 9
inline constexpr std::int16_t kTypeAmount2 = 7;
inline constexpr std::int16_t kTypeAmount3 = 8;
inline constexpr std::int16_t kTypeAmount4 = 9;
inline constexpr std::int16_t kTypeCheckNumber = 10;  // G
inline constexpr std::int16_t kTypeLogical = 11;      // L
inline constexpr std::int16_t kTypeTime = 12;         // Z

inline constexpr std::size_t kNameCapacity = 20;

struct TypedVariable {
  std::string Name;  // empty: free entry
  std::int16_t TypeCode = 0;
  std::int16_t Size = 0;      // characters per element
  std::int16_t Digits = 0;    // B, K: digits; T, Z: format number
  std::int16_t Decimals = 0;  // B, K
  std::int16_t Dim = 0;
  std::int16_t Total = 0;   // Dim * Size
  std::int16_t Offset = 0;  // 1-based pool position of the first element
};

}  // namespace vars
