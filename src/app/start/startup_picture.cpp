#include "app/start/startup_picture.h"

#include <algorithm>
#include <string>

#include "fileio/ablage.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "screen/konsol.h"

namespace app {

namespace {

// The mark and the picture behind it, as the file holds them at the picture's offset.
struct MarkedPicture {
  std::string mark = std::string(kPictureMarkBytes, '\0');
  std::string picture = std::string(kPictureBytes, '\0');
};

// The channel's status only: a missing picture is no error worth a window.
bool ReadPicture(std::string_view path, std::uint32_t offset, MarkedPicture& read) {
  if (offset < kPictureMarkBytes) return false;
  fileio::FileChannel channel;
  fileio::OpenLook(channel, path);
  if (channel.LastStatus != 0) return false;
  bool complete = false;
  fileio::Seek(channel, offset - kPictureMarkBytes);
  if (channel.LastStatus == 0) {
    fileio::BlockRead(channel, read.mark.data(), static_cast<std::uint16_t>(read.mark.size()));
    if (channel.LastStatus == 0) {
      fileio::BlockRead(channel, read.picture.data(), static_cast<std::uint16_t>(kPixelBytes));
      if (channel.LastStatus == 0) {
        fileio::BlockRead(channel, read.picture.data() + kPixelBytes, static_cast<std::uint16_t>(kPaletteBytes));
        complete = channel.LastStatus == 0;
      }
    }
  }
  fileio::Close(channel);
  return complete;
}

void LoadPalette(std::string_view palette) {
  std::copy(palette.begin(), palette.end(), platform::Video().palette.begin());
}

// Puts the picture at offset in path into video memory, or the built-in one when that is not
// there whole with its mark. The copy read is freed before the picture is shown, so that the
// buffers of its display take its room instead of adding to the program's peak memory.
void LoadPicture(std::string_view path, std::uint32_t offset) {
  MarkedPicture read;
  const bool whole = ReadPicture(path, offset, read) && read.mark == PictureMark(read.picture);
  const std::string_view picture = whole ? std::string_view(read.picture) : BuiltInPicture;
  LoadPalette(picture.substr(kPixelBytes));
  std::copy_n(picture.begin(), kPixelBytes, platform::Video().vga.begin());
}

}  // namespace

void ShowStartupPicture(std::string_view path, std::uint32_t offset) {
  if (!platform::VgaPresent()) return;
  const int old = platform::GetVideoMode();
  platform::SetVideoMode(platform::kModeVga);
  if (platform::GetVideoMode() != platform::kModeVga) {
    if (platform::GetVideoMode() != old) platform::SetVideoMode(old);
    return;
  }
  LoadPicture(path, offset);
  screen::WaitKey();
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
