#include "app/start/startup_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/terminal_style.h"
#include "support/harness.h"
#include "support/palette256.h"

using namespace harness;

namespace {

// Pixels and palette that differ from their neighbours, so a shifted offset shows.
std::string PictureBytes() {
  std::string bytes;
  for (std::size_t k = 0; k < app::kPixelBytes; ++k) bytes += static_cast<char>((k * 7 + k / 320) % 256);
  for (std::size_t k = 0; k < app::kPaletteBytes; ++k) bytes += static_cast<char>((k * 5) % 64);
  return bytes;
}

// A program file of size bytes whose last 64,768 bytes are the picture, after its mark.
std::string ProgramFileOf(std::size_t size) {
  const std::string marked = app::PictureMark(PictureBytes()) + PictureBytes();
  return std::string(size - marked.size(), '\xEE') + marked;
}

std::string Shown() {
  const auto& video = platform::Video();
  return std::string(video.vga.begin(), video.vga.end()) + std::string(video.palette.begin(), video.palette.end());
}

bool PictureShown() { return Shown() == PictureBytes(); }
bool BuiltInShown() { return Shown() == app::BuiltInPicture; }

bool NothingShown() {
  const auto& video = platform::Video();
  return std::all_of(video.vga.begin(), video.vga.end(), [](auto b) { return b == 0; }) &&
         std::all_of(video.palette.begin(), video.palette.end(), [](auto b) { return b == 0; });
}

// The drawing in the picture's source: the 50 lines of 80 characters after the line "picture".
std::vector<std::string> SourceDrawing() {
  std::ifstream in(std::string(MEMO_SOURCE_DIR) + "/data/startup_picture.txt");
  std::vector<std::string> drawing;
  bool inPicture = false;
  for (std::string line; std::getline(in, line);) {
    if (inPicture) drawing.push_back(line);
    inPicture = inPicture || line == "picture";
  }
  return drawing;
}

// One letter of the picture's font: its rows, '#' where it is inked.
using Glyph = std::vector<std::string>;

// The letters of the one line of text drawn in ink, left to right; blank columns part them.
std::vector<Glyph> LettersIn(const std::vector<std::string>& drawing, char ink) {
  std::vector<std::string> band;
  for (const std::string& line : drawing)
    if (line.find(ink) != std::string::npos) band.push_back(line);
  std::vector<Glyph> letters;
  bool inLetter = false;
  for (std::size_t col = 0; !band.empty() && col < band[0].size(); ++col) {
    const bool inked = std::any_of(band.begin(), band.end(), [&](const std::string& l) { return l[col] == ink; });
    if (inked && !inLetter) letters.emplace_back(band.size());
    for (std::size_t row = 0; inked && row < band.size(); ++row) letters.back()[row] += band[row][col] == ink ? '#' : ' ';
    inLetter = inked;
  }
  return letters;
}

std::string Column(const Glyph& glyph, std::size_t col) {
  std::string column;
  for (const std::string& row : glyph) column += row[col];
  return column;
}

// An N: two full uprights, between them a stroke that only goes down from left to right,
// and unlike an M no mirror symmetry.
bool IsN(const Glyph& glyph) {
  const std::size_t width = glyph.empty() ? 0 : glyph[0].size();
  if (width < 3) return false;
  const std::string full(glyph.size(), '#');
  if (Column(glyph, 0) != full || Column(glyph, width - 1) != full) return false;
  std::size_t below = 0;  // the stroke's next cell is at this row or lower
  for (std::size_t col = 1; col + 1 < width; ++col) {
    const std::string column = Column(glyph, col);
    const std::size_t first = column.find('#');
    const std::size_t last = column.rfind('#');
    if (first == std::string::npos || first < below || column.find(' ', first) < last) return false;
    below = last + 1;
  }
  Glyph mirrored = glyph;
  for (std::string& row : mirrored) std::reverse(row.begin(), row.end());
  return mirrored != glyph;
}

// The picture appended to the built program, in video memory.
platform::VideoMemory ProgramPicture() {
  std::ifstream in(MEMO_PROGRAM, std::ios::binary | std::ios::ate);
  in.seekg(-static_cast<std::streamoff>(app::kPictureBytes), std::ios::end);
  platform::VideoMemory video;
  in.read(reinterpret_cast<char*>(video.vga.data()), app::kPixelBytes);
  in.read(reinterpret_cast<char*>(video.palette.data()), app::kPaletteBytes);
  return video;
}

// The sky's palette entries follow its pixel rows, from entry 56 on.
bool AllSky(const platform::VideoMemory& video, int x0, int y0) {
  for (int y = y0; y < y0 + 4; ++y)
    for (int x = x0; x < x0 + 4; ++x)
      if (video.vga[static_cast<std::size_t>(y * 320 + x)] < 56) return false;
  return true;
}

}  // namespace

TEST(StartupPicture, TheEveningSkyOn256ColoursKeepsItsHueAllTheWayDown) {
  const platform::VideoMemory video = ProgramPicture();
  const std::vector<platform::HalfBlock> shown = platform::VgaHalfBlocks(video, 80, 25);
  const std::vector<platform::HalfBlockColours> meant = platform::VgaHalfBlockColours(video, 80, 25);
  // Bands of four half-block rows, the height of the dithering pattern.
  for (int band = 0; band < 50; band += 4) {
    double error[3] = {0, 0, 0};
    int cells = 0;
    for (int half = band; half < band + 4 && half < 50; ++half)
      for (int col = 0; col < 80; ++col) {
        if (!AllSky(video, 4 * col, 4 * half)) continue;
        const std::size_t cell = static_cast<std::size_t>(half / 2 * 80 + col);
        const int number = half % 2 == 0 ? shown[cell].upper : shown[cell].lower;
        const platform::Rgb colour = half % 2 == 0 ? meant[cell].upper : meant[cell].lower;
        EXPECT_FALSE(expected::OnTheGreyRamp(number)) << "row " << half << " column " << col;
        const platform::Rgb got = expected::Colour256(number);
        error[0] += got.red - colour.red;
        error[1] += got.green - colour.green;
        error[2] += got.blue - colour.blue;
        ++cells;
      }
    ASSERT_GT(cells, 0) << "band " << band;
    // The pattern averages out to the sky's colour.
    for (double e : error) EXPECT_LE(std::abs(e / cells), 20) << "band " << band;
  }
}

TEST(StartupPicture, TheFontDrawsAnNAsAnN) {
  const std::vector<std::string> drawing = SourceDrawing();
  ASSERT_EQ(drawing.size(), 50u);
  const std::vector<Glyph> title = LettersIn(drawing, 'r');    // MEMORANDEUR
  const std::vector<Glyph> version = LettersIn(drawing, 'g');  // VERSION ...
  ASSERT_GE(title.size(), 11u);
  ASSERT_GE(version.size(), 7u);
  EXPECT_TRUE(IsN(title[6]));
  EXPECT_TRUE(IsN(version[6]));
  EXPECT_FALSE(IsN(title[0]));  // the M
  EXPECT_FALSE(IsN(title[2]));
}

TEST(StartupPicture, ShownFromAFileLargerThan120000BytesUntilAKey) {
  Boot();
  ScopedTempDir dir;
  dir.WriteFile("PROG.EXE", ProgramFileOf(120001));  // the picture from offset 55,233
  Keys("x");
  app::ShowAppendedPicture("PROG.EXE");
  EXPECT_TRUE(PictureShown());
  EXPECT_EQ(platform::GetVideoMode(), platform::kModeColourText);
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
}

TEST(StartupPicture, NotShownFromAFileOfExactly120000Bytes) {
  Boot();
  ScopedTempDir dir;
  dir.WriteFile("PROG.EXE", ProgramFileOf(120000));
  Keys("x");
  app::ShowAppendedPicture("PROG.EXE");
  EXPECT_TRUE(NothingShown());
  EXPECT_EQ(Terminal().KeysLeft(), 1u);
}

TEST(StartupPicture, AnExtendedKeyEndsIt) {
  Boot();
  ScopedTempDir dir;
  dir.WriteFile("PROG.EXE", ProgramFileOf(200000));
  Keys(Ext(screen::key::kF1) + "y");
  app::ShowStartupPicture("PROG.EXE", 200000 - app::kPictureBytes);
  EXPECT_TRUE(PictureShown());
  EXPECT_EQ(Terminal().KeysLeft(), 1u);
}

TEST(StartupPicture, WithoutVgaNothingIsShown) {
  Boot();
  platform::TheMachine().vgaPresent = false;
  ScopedTempDir dir;
  dir.WriteFile("PROG.EXE", ProgramFileOf(200000));
  Keys("x");
  app::ShowStartupPicture("PROG.EXE", 200000 - app::kPictureBytes);
  EXPECT_TRUE(NothingShown());
  EXPECT_EQ(platform::GetVideoMode(), platform::kModeColourText);
  EXPECT_EQ(Terminal().KeysLeft(), 1u);
}

// A program file that strip, dwz or a damage left without its marked picture shows the
// program's own copy, never its tail's bytes.
TEST(StartupPicture, AnythingButAMarkedPictureShowsTheBuiltInCopy) {
  constexpr std::uint32_t kAt = 200000 - app::kPictureBytes;
  const std::string marked = ProgramFileOf(200000);
  std::string damaged = marked;
  damaged[damaged.size() - 1000] ^= 1;
  std::string foreignMark = marked;
  foreignMark[marked.size() - app::kPictureBytes - app::kPictureMarkBytes] = 'X';
  const struct {
    const char* what;
    std::string file;
    const char* name;
    std::uint32_t offset;
  } cases[] = {
      {"a picture without its mark", std::string(kAt, '\xEE') + PictureBytes(), "PROG.EXE", kAt},
      {"one picture byte changed", damaged, "PROG.EXE", kAt},
      {"another mark", foreignMark, "PROG.EXE", kAt},
      {"the offset one byte off", marked, "PROG.EXE", kAt + 1},
      {"the offset beyond the end", marked, "PROG.EXE", 1000000},
      {"no room for the mark before the offset", marked, "PROG.EXE", app::kPictureMarkBytes - 1},
      {"a missing file", marked, "OTHER.EXE", kAt},
  };
  for (const auto& c : cases) {
    Boot();
    ScopedTempDir dir;
    dir.WriteFile("PROG.EXE", c.file);
    Keys("x");
    app::ShowStartupPicture(c.name, c.offset);
    EXPECT_TRUE(BuiltInShown()) << c.what;
    EXPECT_EQ(platform::GetVideoMode(), platform::kModeColourText) << c.what;
    EXPECT_EQ(Terminal().KeysLeft(), 0u) << c.what;
  }
}

// The build appends the same picture that the program carries, behind its mark.
TEST(StartupPicture, TheBuiltProgramEndsWithItsMarkedPicture) {
  ASSERT_EQ(app::BuiltInPicture.size(), app::kPictureBytes);
  const std::string marked = app::PictureMark(app::BuiltInPicture) + std::string(app::BuiltInPicture);
  std::ifstream in(MEMO_PROGRAM, std::ios::binary | std::ios::ate);
  in.seekg(-static_cast<std::streamoff>(marked.size()), std::ios::end);
  std::string tail(marked.size(), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  EXPECT_TRUE(tail == marked);
}

TEST(StartupPicture, SizeOfAFileWithoutAnEightThreeName) {
  Boot();
  ScopedTempDir dir;
  dir.WriteFile("memorandeur", std::string(1234, 'm'));
  EXPECT_EQ(app::OpenedFileSize("memorandeur"), 1234u);
  EXPECT_EQ(app::OpenedFileSize(dir.Path() + "/memorandeur"), 1234u);
  EXPECT_EQ(app::OpenedFileSize("fehlt"), 0u);
  EXPECT_EQ(app::OpenedFileSize(""), 0u);
}
