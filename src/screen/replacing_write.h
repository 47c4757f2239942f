// KONSOL: writing a file so that a failure never costs the file it replaces. The new contents
// go to a work file beside it, under a name that no existing file has, and take the target's
// place once they are complete. Only where the directory refuses new files but the target
// itself may be written is the target written in place, as DOS programs do.
#pragma once

#include <cstdint>
#include <functional>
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
  bool InPlace() const { return written == target; }
};

// Opens the file that receives the new contents of target: a fresh work file, or the
// target, cut to zero length, when the directory refuses the work file (kAccessDenied).
std::uint16_t BeginReplacement(std::string_view target, Replacement& replacement);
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
