// The start-up picture: 320 x 200 pixels and their VGA palette at the end of the program file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace app {

inline constexpr std::size_t kPixelBytes = 64000;
inline constexpr std::size_t kPaletteBytes = 768;
inline constexpr std::uint32_t kPictureBytes = kPixelBytes + kPaletteBytes;
// Only a program file larger than this carries a picture.
inline constexpr std::uint32_t kPictureFileMinimum = 120000;

// Shows the picture read from the file at offset in VGA mode 0x13 until a key is pressed,
// then returns to the video mode it found. Without VGA, or when the file cannot be read,
// nothing is shown and nothing is reported.
void ShowStartupPicture(std::string_view path, std::uint32_t offset);

// The size of a file found by opening it (the directory search sees only 8.3 names, and
// the program file need not have one); 0 when it cannot be opened.
std::uint32_t OpenedFileSize(std::string_view name);

// At program start: the picture from the last bytes of a program file large enough to hold one.
void ShowAppendedPicture(std::string_view programFile);

}  // namespace app
