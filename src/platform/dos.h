// DOS file services (INT 21h) on POSIX: handles, access bytes, DOS error codes and the
// directory search, with names that behave as on DOS.
//
// Names are code page 437 and become UTF-8 paths; "\" separates directories like "/".
// Every component of a name is found case-insensitively (an existing "lern.lrn" is opened
// as "LERN.LRN"); a new file gets its name as written. The drive "C:" is the current
// drive; other drives do not exist (code 15).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dos {

using Handle = std::uint16_t;  // 5 and up; 0..4 are the standard devices, never files here

// DOS error codes as the services return them (0 is success).
inline constexpr std::uint16_t kOk = 0;
inline constexpr std::uint16_t kInvalidFunction = 1;
inline constexpr std::uint16_t kFileNotFound = 2;
inline constexpr std::uint16_t kPathNotFound = 3;
inline constexpr std::uint16_t kTooManyOpenFiles = 4;
inline constexpr std::uint16_t kAccessDenied = 5;
inline constexpr std::uint16_t kInvalidHandle = 6;
inline constexpr std::uint16_t kInvalidAccessCode = 12;
inline constexpr std::uint16_t kInvalidDrive = 15;
inline constexpr std::uint16_t kNotSameDevice = 17;
inline constexpr std::uint16_t kNoMoreFiles = 18;
inline constexpr std::uint16_t kWriteFault = 29;
inline constexpr std::uint16_t kGeneralFailure = 31;
inline constexpr std::uint16_t kFileExists = 80;

// Access byte of Open: bits 0..2 the access, bits 4..6 sharing (accepted, without effect:
// only this program uses the files), bit 7 handle not inherited.
inline constexpr std::uint8_t kAccessRead = 0x00;
inline constexpr std::uint8_t kAccessWrite = 0x01;
inline constexpr std::uint8_t kAccessReadWrite = 0x02;
inline constexpr std::uint8_t kNoInherit = 0x80;

// File attributes. Read-only is a file without write permission for its owner; hidden and
// system never occur (no 8.3 name starts with a dot); there is no volume label.
inline constexpr std::uint8_t kAttrReadOnly = 0x01;
inline constexpr std::uint8_t kAttrHidden = 0x02;
inline constexpr std::uint8_t kAttrSystem = 0x04;
inline constexpr std::uint8_t kAttrVolume = 0x08;
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;

// Every service that can wait for the disk first shows the screen (ShowScreenIfChanged), so
// that a box drawn before slow file work is seen during it.
//
// A directory without write permission for its owner refuses new names, removals and
// renames in it (5), for every user alike, as a read-only file refuses writing.

// Function 3Dh: opens an existing regular file. Writing to a read-only file is refused (5).
std::uint16_t Open(std::string_view name, std::uint8_t access, Handle& handle);
// Function 3Ch: creates a file or truncates an existing one, opened for reading and writing.
// An existing name of another case is reused; a new file gets the name as given and is
// read-only when attributes has kAttrReadOnly. Volume and directory attributes are refused.
std::uint16_t Create(std::string_view name, std::uint8_t attributes, Handle& handle);
// Function 5Bh: creates a file that no existing entry names in any case (else 80), opened for
// reading and writing; the same attributes as Create.
std::uint16_t CreateNew(std::string_view name, std::uint8_t attributes, Handle& handle);
// Function 3Fh: done < count at the end of the file.
std::uint16_t Read(Handle handle, void* buffer, std::size_t count, std::size_t& done);
// Function 40h: a full disk writes what fits and reports the short count, with success.
// A count of 0 writes nothing (use Truncate to cut the file).
std::uint16_t Write(Handle handle, const void* buffer, std::size_t count, std::size_t& done);
// Function 42h: origin 0 start, 1 current position, 2 end; position is the new offset.
std::uint16_t Seek(Handle handle, std::int32_t offset, int origin, std::uint32_t& position);
// Cuts (or extends) the file at the current position, as DOS does for a write of 0 bytes.
std::uint16_t Truncate(Handle handle);
// Function 68h: the file's data reach the disk.
std::uint16_t Commit(Handle handle);
// Function 3Eh.
std::uint16_t Close(Handle handle);
// Function 41h: read-only files and directories are refused (5).
std::uint16_t Delete(std::string_view name);
// Function 56h, but replacing an existing target in one step, so that a save can be written
// under a temporary name and then put in place. A read-only or directory target is refused.
std::uint16_t Rename(std::string_view from, std::string_view to);

// Where the contents of the file that name stands for live once symbolic links are followed,
// as a name for these services: name itself when it names no link (or nothing). A link that
// leads nowhere (2) or to anything but a regular file (5) is refused, and so is one to a file
// whose path code page 437 cannot spell (3).
std::uint16_t FollowLinks(std::string_view name, std::string& followed);

// What identifies a file's contents on the disk: another file under the name, or the same
// file written since, gives another stamp (modification time to the nanosecond).
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
  bool SameFile(const FileStamp& other) const { return device == other.device && inode == other.inode; }
};
std::uint16_t StampOf(Handle handle, FileStamp& stamp);
// Takes an advisory lock on the whole file, one that other programs locking it the same way
// (open file description or POSIX record locks) respect too; it ends with the handle. The
// handle must be open for writing. Waits up to ten seconds for another program's lock, then
// gives up (5).
std::uint16_t LockFile(Handle handle);
// Reserves the disk space for the file's first size bytes before they are written, growing
// a shorter file to size; the file's bytes stay as they are. 29 when the disk lacks the
// space, 1 where the file system cannot reserve any.
std::uint16_t Reserve(Handle handle, std::uint32_t size);

struct DirEntry {
  std::string name;  // as stored on disk, code page 437
  std::uint32_t size = 0;
  std::uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day, local time
  std::uint16_t time = 0;  // hour << 11 | minute << 5 | second / 2
  std::uint8_t attributes = 0;
};

// The state of a directory search between FindFirst and FindNext (the DTA); callers only
// hand it back.
struct DirSearch {
  std::vector<DirEntry> found;
  std::size_t next = 0;
};

// Functions 4Eh / 4Fh. The pattern may hold a directory and "*" and "?" in its last
// component, matched as DOS does ("*.LRN", "*.*", "A?.TXT", a plain name), ignoring case.
// Only names that fit 8.3 are seen. Ordinary files always match; directories need
// kAttrDirectory in attributeMask. Code 18 when nothing (more) matches, 3 for a missing
// directory.
std::uint16_t FindFirst(std::string_view pattern, std::uint8_t attributeMask, DirSearch& search,
                        DirEntry& entry);
std::uint16_t FindNext(DirSearch& search, DirEntry& entry);

// Function 47h: the current directory as a name for these services, from the root; empty
// when code page 437 cannot spell it.
std::string CurrentDirectory();

// Function 6520h: a character through the country's upper-case table of code page 437.
char Capitalize(char c);

// Tests: from now on writes find only bytesLeft free bytes on the disk (nullopt: as much as
// the real disk has).
void SimulateDiskSpace(std::optional<std::uint64_t> bytesLeft);
// Tests: closes every handle and ends the disk simulation.
void ResetFileServices();

}  // namespace platform::dos
