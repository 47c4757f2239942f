// The colours of a 256-colour terminal's palette from 16 on, as xterm defines them, for tests
// that look at what a dithered picture shows.
#pragma once

#include <array>

#include "platform/terminal_style.h"

namespace expected {

inline platform::Rgb Colour256(int number) {
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  if (number >= 232) {
    const int grey = 8 + 10 * (number - 232);
    return {grey, grey, grey};
  }
  const int cube = number - 16;
  return {kLevels[static_cast<std::size_t>(cube / 36)], kLevels[static_cast<std::size_t>(cube / 6 % 6)],
          kLevels[static_cast<std::size_t>(cube % 6)]};
}

inline bool OnTheGreyRamp(int number) { return number >= 232; }

}  // namespace expected
