// KONSOL: writing a file so that a failure never costs the file it replaces. The new contents
// go to a work file beside it, under a name that no existing file has, and take the target's
// place once they are complete. Only where the directory refuses new files but the target
// itself may be written is the target written in place, as DOS programs do, and only once
// the disk has room for all of the new contents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos.h"

namespace screen {

// Calls create with work-file names beside target ("KURS.$$$", then "KURS.$01" to
// "KURS.$99") until it reports anything but that the name exists (kFileExists); create must
// make only a file that does not exist yet. Returns its last code; name is the name it got.
std::uint16_t CreateWorkFile(std::string_view target, std::string& name,
                             const std::function<std::uint16_t(const std::string&)>& create);
// Puts a complete, closed work file in place of target; when that fails, the work file goes.
std::uint16_t PutInPlace(const std::string& work, std::string_view target);

// One replacing write through a DOS handle.
struct Replacement {
  std::string target;
  std::string written;  // the work file, or the target itself when written in place
  platform::dos::Handle handle = 0;
  platform::dos::Handle lock = 0;  // the target, locked, from LockTarget to the end
  // The target as LockTarget found it; none when there was none.
  std::optional<platform::dos::FileStamp> found;
  platform::dos::FileStamp stamp;  // the file written, once in place
  bool unreserved = false;         // in place, the file system could not reserve the space
  bool InPlace() const { return written == target; }
};

// The stamp of the file a name stands for; none when it names no file that can be opened.
std::optional<platform::dos::FileStamp> StampOfFile(std::string_view name);
// Takes the lock that replacements of other programs take as well, so that nobody else
// replaces target between a look at it and its replacement, and tells in found what target
// is now. A target that does not exist yet is not locked.
std::uint16_t LockTarget(std::string_view target, Replacement& replacement);
// Gives the lock up again, for a replacement that does not go ahead now.
void UnlockTarget(Replacement& replacement);

// Opens the file that receives the size bytes of target's new contents: a fresh work file,
// or, when the directory refuses the work file (kAccessDenied), the target itself with the
// space for them reserved first; when that is refused, the target stays untouched.
std::uint16_t BeginReplacement(std::string_view target, std::size_t size, Replacement& replacement);
// Writes all of bytes into the file; when not all of them go, abandons the replacement
// (below) and returns false.
bool WriteReplacement(Replacement& replacement, std::string_view bytes);
// Brings the written bytes onto the disk, closes the file and puts it in place. A failure
// removes the work file and leaves the target as it was.
std::uint16_t FinishReplacement(Replacement& replacement);
// Closes the file after a failed write and removes the work file; a target written in place
// keeps what reached it.
void AbandonReplacement(Replacement& replacement);

}  // namespace screen
