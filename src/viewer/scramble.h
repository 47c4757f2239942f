// The repeating-key XOR of the viewer's containers; applied twice it gives the text back,
// so the build tools scramble with the same operation that the viewer unscrambles with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace viewer {

// Character j (1-based) is XORed with key byte j mod K, where byte 0 is K itself and
// byte m the m-th key character; the last key character therefore never takes part.
inline void ScrambleText(std::string& text, std::string_view key) {
  const std::size_t length = key.size();
  if (length == 0) return;
  for (std::size_t j = 1; j <= text.size(); ++j) {
    const std::size_t m = j % length;
    const auto keyByte = static_cast<unsigned char>(m == 0 ? length : static_cast<unsigned char>(key[m - 1]));
    text[j - 1] = static_cast<char>(static_cast<unsigned char>(text[j - 1]) ^ keyByte);
  }
}

}  // namespace viewer
