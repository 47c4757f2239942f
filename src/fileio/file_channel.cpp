/*
 * Runs each operation on a channel through the DOS services, leaves its result in LastStatus and
 * copies a nonzero result into the Error fields. Later successes do not clear those fields, so a
 * caller can make several calls and check for a failure once at the end. Only the next open
 * empties them; Close leaves them readable.
 */
#include <cstddef>
#include <string>

#include "fileio/ablage.h"
#include "platform/dos.h"
#include "screen/text.h"

namespace fileio {

namespace dos = platform::dos;

namespace {

// Read access, deny none, handle not inherited.
constexpr std::uint8_t kLookAccess = 0xC0;
// Read and write access, deny write, handle not inherited.
constexpr std::uint8_t kCreateAccess = 0xA2;
constexpr std::uint8_t kNormalAttributes = 0;

void SetStatus(FileChannel& channel, std::uint16_t code) {
  channel.LastStatus = static_cast<std::int16_t>(code);
}

// Reads LastStatus, so the status must be set first. Success returns early and leaves an earlier
// failure standing, while a later failure replaces it.
void RecordFailure(FileChannel& channel, std::string_view operation) {
  if (channel.LastStatus == 0) return;
  channel.ErrorCode = channel.LastStatus;
  channel.ErrorOperation = std::string(operation.substr(0, kOperationCapacity));
  channel.ErrorFile = channel.FileName;
}

void StartOpen(FileChannel& channel, std::string_view name) {
  channel.LastStatus = 0;
  channel.ErrorCode = 0;
  channel.ErrorOperation.clear();
  channel.ErrorFile.clear();
  channel.FileName = std::string(name.substr(0, screen::kShortTextCapacity));
}

void FinishOpen(FileChannel& channel, std::uint16_t code, dos::Handle handle, std::string_view operation) {
  // A failed open leaves handle 0, which makes a later Close return at once.
  channel.Handle = code == dos::kOk ? handle : 0;
  SetStatus(channel, code);
  RecordFailure(channel, operation);
  // Also a channel still open on another file: its handle is gone from the record.
  channel.IsOpen = channel.LastStatus == 0;
}

// The bytes go out in one call; a short transfer is the module's own failure.
void WriteBytes(FileChannel& channel, std::string_view bytes) {
  // Clearing the status keeps an older failure from being recorded again and lets WriteLn go on to
  // its line end.
  if (bytes.empty()) {
    channel.LastStatus = 0;
    return;
  }
  std::size_t done = 0;
  const std::uint16_t code = dos::Write(channel.Handle, bytes.data(), bytes.size(), done);
  if (code != dos::kOk) {
    SetStatus(channel, code);
  } else {
    // A full disk comes back as kOk with a short count: 4 of 10 bytes written gives kShortWrite.
    channel.LastStatus = done < bytes.size() ? kShortWrite : 0;
  }
}

}  // namespace

void OpenLook(FileChannel& channel, std::string_view name) {
  StartOpen(channel, name);
  dos::Handle handle = 0;
  const std::uint16_t code = dos::Open(name, kLookAccess, handle);
  FinishOpen(channel, code, handle, "OpenLook");
}

void OpenCreate(FileChannel& channel, std::string_view name) {
  StartOpen(channel, name);
  dos::Handle handle = 0;
  std::uint16_t code = dos::Open(name, kCreateAccess, handle);
  // Any other failure, such as denied access, must not reach Create, which empties a file that
  // exists.
  if (code == dos::kFileNotFound || code == dos::kPathNotFound)
    code = dos::Create(name, kNormalAttributes, handle);
  FinishOpen(channel, code, handle, "OpenCreate");
}

void OpenNew(FileChannel& channel, std::string_view name) {
  StartOpen(channel, name);
  dos::Handle handle = 0;
  const std::uint16_t code = dos::CreateNew(name, kNormalAttributes, handle);
  FinishOpen(channel, code, handle, "OpenNew");
}

void Close(FileChannel& channel) {
  if (channel.Handle == 0) return;
  SetStatus(channel, dos::Close(channel.Handle));
  // Must come before FileName is cleared, since the failure record copies the name from there.
  RecordFailure(channel, "Close");
  channel.IsOpen = false;
  channel.Handle = 0;
  channel.FileName.clear();
}

void Truncate(FileChannel& channel) {
  SetStatus(channel, dos::Truncate(channel.Handle));
  RecordFailure(channel, "Truncate");
}

void BlockRead(FileChannel& channel, void* buffer, std::uint16_t count) {
  std::size_t done = 0;
  const std::uint16_t code = dos::Read(channel.Handle, buffer, count, done);
  if (code != dos::kOk) {
    SetStatus(channel, code);
  } else {
    // At the end of the file this also gives kShortRead, not kEndOfFile.
    channel.LastStatus = done < count ? kShortRead : 0;
  }
  RecordFailure(channel, "BlockRead");
}

void Seek(FileChannel& channel, std::uint32_t position) {
  std::uint32_t reached = 0;
  SetStatus(channel, dos::Seek(channel.Handle, static_cast<std::int32_t>(position), 0, reached));
  RecordFailure(channel, "Seek");
}

void Write(FileChannel& channel, std::string_view text) {
  WriteBytes(channel, text);
  RecordFailure(channel, "Write");
}

void WriteLn(FileChannel& channel, std::string_view text) {
  WriteBytes(channel, text);
  // Writing the line end after a failed text would overwrite LastStatus and hide the failure.
  if (channel.LastStatus == 0) WriteBytes(channel, "\r\n");
  RecordFailure(channel, "WriteLn");
}

void Commit(FileChannel& channel) {
  SetStatus(channel, dos::Commit(channel.Handle));
  RecordFailure(channel, "Commit");
}

}  // namespace fileio
