#include "app/start/startup_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/dos.h"
#include "platform/machine.h"
#include "support/harness.h"

using namespace harness;

namespace {

// Pixels and palette that differ from their neighbours, so a shifted offset shows.
std::string PictureBytes() {
  std::string bytes;
  for (std::size_t k = 0; k < app::kPixelBytes; ++k) bytes += static_cast<char>((k * 7 + k / 320) % 256);
  for (std::size_t k = 0; k < app::kPaletteBytes; ++k) bytes += static_cast<char>((k * 5) % 64);
  return bytes;
}

// A program file of size bytes whose last 64,768 bytes are the picture.
std::string ProgramFileOf(std::size_t size) { return std::string(size - app::kPictureBytes, '\xEE') + PictureBytes(); }

bool PictureShown() {
  const std::string bytes = PictureBytes();
  const auto& video = platform::Video();
  const std::string shown = std::string(video.vga.begin(), video.vga.end()) +
                            std::string(video.palette.begin(), video.palette.end());
  return shown == bytes;
}

bool NothingShown() {
  const auto& video = platform::Video();
  return std::all_of(video.vga.begin(), video.vga.end(), [](auto b) { return b == 0; }) &&
         std::all_of(video.palette.begin(), video.palette.end(), [](auto b) { return b == 0; });
}

}  // namespace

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

TEST(StartupPicture, FailuresShowNothingAndKeepTheTextMode) {
  const struct {
    const char* what;
    bool vga;
    const char* name;
    std::uint32_t offset;
  } cases[] = {
      {"no VGA", false, "PROG.EXE", 0},
      {"missing file", true, "OTHER.EXE", 0},
      {"one byte short", true, "PROG.EXE", 1},
      {"offset beyond the end", true, "PROG.EXE", 1000000},
  };
  for (const auto& c : cases) {
    Boot();
    platform::TheMachine().vgaPresent = c.vga;
    ScopedTempDir dir;
    dir.WriteFile("PROG.EXE", PictureBytes());
    Keys("x");
    app::ShowStartupPicture(c.name, c.offset);
    EXPECT_TRUE(NothingShown()) << c.what;
    EXPECT_EQ(platform::GetVideoMode(), platform::kModeColourText) << c.what;
    EXPECT_EQ(Terminal().KeysLeft(), 1u) << c.what;
  }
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
