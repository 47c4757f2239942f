// Which video memory the display shows, and the text left behind when the program ends.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct TextPage {
  const std::uint8_t* cells = nullptr;  // 2,000 cells of character and attribute
  bool mono = false;                    // attributes follow the monochrome adapter
};

// The text page of the current video mode: monochrome memory in mode 7, the visible colour
// page otherwise. A page that was never written gives way to the other one when that one
// was, so that a program drawing on the other adapter's memory is still seen.
TextPage ShownTextPage();

// The characters of a text page as UTF-8 lines, trailing blanks and blank lines left out:
// what stays on the terminal after the program.
std::string ScreenTranscript(const std::uint8_t* cells);

}  // namespace platform
