// ABLAGE: file channels with recorded failures.
// The channel operations are defined in file_channel.cpp, the error window in file_error.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fileio {

inline constexpr std::string_view kAblageVersion = "ABLAGE   Version 2.30 vom 04.01.1999";

// The module's own status codes beside the DOS error codes.
inline constexpr std::int16_t kEndOfFile = -900;
inline constexpr std::int16_t kShortWrite = -901;
inline constexpr std::int16_t kShortRead = -902;

inline constexpr std::size_t kOperationCapacity = 20;

// One open file and the most recent failure on it. The caller owns the record.
struct FileChannel {
  std::uint16_t Handle = 0;     // 0 when no file is open
  std::int16_t LastStatus = 0;  // result of the most recent operation
  std::int16_t ErrorCode = 0;   // most recent failure since the open; 0 when none
  std::string ErrorOperation;   // its operation, at most 20 characters
  std::string ErrorFile;        // FileName at the time of that failure
  std::string FileName;         // empty after Close
  bool IsOpen = false;
};

// Reading only; others may read and write the file too.
void OpenLook(FileChannel& channel, std::string_view name);
// Reading and writing, others denied writing; a missing file is created.
void OpenCreate(FileChannel& channel, std::string_view name);
// Reading and writing on a file created now, under a name that no file has yet
// (platform::dos::kFileExists otherwise).
void OpenNew(FileChannel& channel, std::string_view name);
void Close(FileChannel& channel);
// Cuts the file at the current position.
void Truncate(FileChannel& channel);
// Fewer bytes than asked gives kShortRead.
void BlockRead(FileChannel& channel, void* buffer, std::uint16_t count);
// To a byte offset from the start of the file.
void Seek(FileChannel& channel, std::uint32_t position);
// The text's characters; an empty text makes no DOS call. Fewer bytes gives kShortWrite.
void Write(FileChannel& channel, std::string_view text);
// The text, then CR LF when that succeeded.
void WriteLn(FileChannel& channel, std::string_view text);
// The file's data reach the disk (before a written file replaces another).
void Commit(FileChannel& channel);

// Shows the error window and returns true when a failure is recorded.
bool ShowChannelError(const FileChannel& channel);
// The error window "Fehlermeldung Dateisystem:" over the current screen; waits for a key.
void ShowFileError(std::string_view name, std::string_view operation, std::int16_t code);
std::string FileErrorText(std::int16_t code);

}  // namespace fileio
