// The start-up picture: 320 x 200 pixels and their VGA palette at the end of the program file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace app {

inline constexpr std::size_t kPixelBytes = 64000;
inline constexpr std::size_t kPaletteBytes = 768;
inline constexpr std::uint32_t kPictureBytes = kPixelBytes + kPaletteBytes;
// Only a program file larger than this carries a picture.
inline constexpr std::uint32_t kPictureFileMinimum = 120000;

// Right before the appended picture the build writes a mark: these eight bytes and the
// picture's checksum (four bytes, lowest first). Whatever a packager's strip or dwz left at
// the end of the program file lacks it and is not taken for the picture.
inline constexpr std::string_view kPictureMarkText = "RavuBild";
inline constexpr std::uint32_t kPictureMarkBytes = 12;

// FNV-1a: enough to tell the picture from other bytes and from a damaged copy.
constexpr std::uint32_t PictureChecksum(std::string_view picture) {
  std::uint32_t hash = 2166136261u;
  for (const char c : picture) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// The mark that belongs in front of picture.
inline std::string PictureMark(std::string_view picture) {
  std::string mark(kPictureMarkText);
  for (std::uint32_t hash = PictureChecksum(picture), k = 0; k < 4; ++k, hash >>= 8)
    mark += static_cast<char>(hash & 0xFF);
  return mark;
}

// The same picture (pixels, then palette), built into the program: shown when the program
// file does not end with a marked picture.
extern const std::string_view BuiltInPicture;

// Shows the picture read from the file at offset in VGA mode 0x13 until a key is pressed,
// then returns to the video mode it found. When the file holds no marked picture there (it
// cannot be read, or its tail is something else or damaged) the built-in copy is shown.
// Without VGA nothing is shown and nothing is reported.
void ShowStartupPicture(std::string_view path, std::uint32_t offset);

// The size of a file found by opening it (the directory search sees only 8.3 names, and
// the program file need not have one); 0 when it cannot be opened.
std::uint32_t OpenedFileSize(std::string_view name);

// At program start: the picture from the last bytes of a program file large enough to hold one.
void ShowAppendedPicture(std::string_view programFile);

}  // namespace app
