/*
 * Finds the size of the program file, works out where the appended picture begins, and shows it in
 * VGA mode until a key is pressed. Pixels and palette are read completely before either reaches
 * the video memory, so a failed read leaves no partial picture.
 */
#include "app/start/startup_picture.h"

#include <algorithm>
#include <array>
#include <vector>

#include "fileio/ablage.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "screen/konsol.h"

namespace app {

namespace {

using Palette = std::array<std::uint8_t, kPaletteBytes>;

// The channel's status only: a missing picture is no error worth a window.
bool ReadPicture(std::string_view path, std::uint32_t offset, std::vector<std::uint8_t>& pixels,
                 Palette& palette) {
  // Each step runs only if the one before left status 0. Once the file is open, success and
  // failure both pass through Close.
  fileio::FileChannel channel;
  fileio::OpenLook(channel, path);
  if (channel.LastStatus != 0) return false;
  bool complete = false;
  fileio::Seek(channel, offset);
  if (channel.LastStatus == 0) {
    // The block length is 16 bits wide; 64000 pixels still fit.
    fileio::BlockRead(channel, pixels.data(), static_cast<std::uint16_t>(pixels.size()));
    if (channel.LastStatus == 0) {
      fileio::BlockRead(channel, palette.data(), static_cast<std::uint16_t>(palette.size()));
      complete = channel.LastStatus == 0;
    }
  }
  fileio::Close(channel);
  return complete;
}

void LoadPalette(const Palette& palette) { platform::Video().palette = palette; }

}  // namespace

void ShowStartupPicture(std::string_view path, std::uint32_t offset) {
  if (!platform::VgaPresent()) return;
  const int old = platform::GetVideoMode();
  platform::SetVideoMode(platform::kModeVga);
  // The mode is read back because setting it may have had no effect; the old one is restored if it
  // changed to something else.
  if (platform::GetVideoMode() != platform::kModeVga) {
    if (platform::GetVideoMode() != old) platform::SetVideoMode(old);
    return;
  }
  std::vector<std::uint8_t> pixels(kPixelBytes);
  Palette palette{};
  if (ReadPicture(path, offset, pixels, palette)) {
    LoadPalette(palette);
    std::copy(pixels.begin(), pixels.end(), platform::Video().vga.begin());
    screen::WaitKey();
  }
  platform::SetVideoMode(old);
}

std::uint32_t OpenedFileSize(std::string_view name) {
  namespace dos = platform::dos;
  dos::Handle handle = 0;
  if (dos::Open(name, dos::kAccessRead, handle) != dos::kOk) return 0;
  std::uint32_t size = 0;
  // Seeking 0 bytes from the end (origin 2) delivers the file's length as the new position.
  if (dos::Seek(handle, 0, 2, size) != dos::kOk) size = 0;
  dos::Close(handle);
  return size;
}

void ShowAppendedPicture(std::string_view programFile) {
  const std::uint32_t size = OpenedFileSize(programFile);
  // The minimum exceeds the picture's 64768 bytes, so the subtraction cannot wrap. A file of
  // 150000 bytes gives offset 85232.
  if (size > kPictureFileMinimum) ShowStartupPicture(programFile, size - kPictureBytes);
}

}  // namespace app
