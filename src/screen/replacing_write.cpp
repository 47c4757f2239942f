/*
 * Replaces a file's contents by way of a work file that is renamed over it, or in place when the
 * directory refuses a new file. A Replacement carries the names, handles and stamps from step to
 * step. BeginReplacement opens the file, WriteReplacement fills it and FinishReplacement closes it
 * and puts it in place. LockTarget may come first, and its lock is held until the replacement is
 * finished or abandoned.
 */
#include "screen/replacing_write.h"

namespace screen {

namespace dos = platform::dos;

namespace {

constexpr int kWorkNameAttempts = 100;

// The work-file name of the given attempt beside a file name: the extension of its last part
// becomes "$$$", on later attempts "$01", "$02", ...
std::string WorkFileName(std::string_view target, int attempt) {
  const std::size_t base = target.find_last_of("/\\") + 1;  // 0 without a directory
  const std::size_t dot = target.rfind('.');
  // A dot counts only in the last part of the path: "DATA/KURS.DAT" gives "DATA/KURS", but
  // "A.B/KURS" stays whole.
  const std::string_view stem = target.substr(0, dot != std::string_view::npos && dot >= base ? dot : target.size());
  if (attempt == 0) return std::string(stem) + ".$$$";
  return std::string(stem) + ".$" + static_cast<char>('0' + attempt / 10) + static_cast<char>('0' + attempt % 10);
}

}  // namespace

std::uint16_t CreateWorkFile(std::string_view target, std::string& name,
                             const std::function<std::uint16_t(const std::string&)>& create) {
  // Starting with this code lets the first attempt run; if all 100 names are taken, it is also
  // what the caller gets back.
  std::uint16_t code = dos::kFileExists;
  for (int attempt = 0; attempt < kWorkNameAttempts && code == dos::kFileExists; ++attempt) {
    name = WorkFileName(target, attempt);
    code = create(name);
  }
  return code;
}

// The caller gets the rename's code; whether the clean-up delete worked is not reported.
std::uint16_t PutInPlace(const std::string& work, std::string_view target) {
  const std::uint16_t code = dos::Rename(work, target);
  if (code != dos::kOk) dos::Delete(work);
  return code;
}

std::optional<dos::FileStamp> StampOfFile(std::string_view name) {
  dos::Handle handle = 0;
  if (dos::Open(name, dos::kAccessRead, handle) != dos::kOk) return std::nullopt;
  dos::FileStamp stamp;
  const bool known = dos::StampOf(handle, stamp) == dos::kOk;
  dos::Close(handle);
  return known ? std::optional(stamp) : std::nullopt;
}

std::uint16_t LockTarget(std::string_view target, Replacement& replacement) {
  // Drops a lock left from an earlier call, whose handle the next Open would overwrite.
  UnlockTarget(replacement);
  for (;;) {
    const std::uint16_t code = dos::Open(target, dos::kAccessReadWrite, replacement.lock);
    if (code == dos::kFileNotFound) return dos::kOk;
    if (code != dos::kOk) return code;
    dos::FileStamp stamp;
    std::uint16_t failed = dos::LockFile(replacement.lock);
    if (failed == dos::kOk) failed = dos::StampOf(replacement.lock, stamp);
    if (failed != dos::kOk) {
      UnlockTarget(replacement);
      return failed;
    }
    // While the lock was awaited, another program may have put a new file under the name.
    const std::optional<dos::FileStamp> now = StampOfFile(target);
    // The lock belongs to the opened file, not to its name. If the name now leads to another file
    // or to none, the lock is given up and the loop starts again.
    if (now && now->SameFile(stamp)) {
      replacement.found = stamp;
      return dos::kOk;
    }
    UnlockTarget(replacement);
  }
}

void UnlockTarget(Replacement& replacement) {
  // Handle 0 stands for no lock, so a repeated call does nothing. Closing the handle is what gives
  // the lock up.
  if (replacement.lock != 0) dos::Close(replacement.lock);
  replacement.lock = 0;
  replacement.found.reset();
}

namespace {

// The target itself, its bytes kept until the new ones are sure to fit.
std::uint16_t OpenInPlace(std::size_t size, Replacement& replacement) {
  // Makes InPlace() true, which keeps FinishReplacement and AbandonReplacement from deleting or
  // renaming the target.
  replacement.written = replacement.target;
  std::uint16_t code = dos::Open(replacement.target, dos::kAccessReadWrite, replacement.handle);
  if (code == dos::kFileNotFound) return dos::kAccessDenied;  // nor may it be made
  if (code != dos::kOk) return code;
  code = dos::Reserve(replacement.handle, static_cast<std::uint32_t>(size));
  if (code == dos::kOk) return code;
  replacement.unreserved = code == dos::kInvalidFunction;
  dos::Close(replacement.handle);
  return code;
}

}  // namespace

std::uint16_t BeginReplacement(std::string_view target, std::size_t size, Replacement& replacement) {
  replacement.target = std::string(target);
  replacement.unreserved = false;
  const std::uint16_t code = CreateWorkFile(target, replacement.written, [&replacement](const std::string& name) {
    return dos::CreateNew(name, 0, replacement.handle);
  });
  // Only a refused work file leads to writing in place; other failures go back to the caller.
  if (code != dos::kAccessDenied) return code;
  return OpenInPlace(size, replacement);
}

bool WriteReplacement(Replacement& replacement, std::string_view bytes) {
  std::size_t done = 0;
  // A write that reports success but stores fewer bytes counts as failed. The handle is closed by
  // then, so FinishReplacement must not follow.
  if (dos::Write(replacement.handle, bytes.data(), bytes.size(), done) == dos::kOk && done == bytes.size())
    return true;
  AbandonReplacement(replacement);
  return false;
}

std::uint16_t FinishReplacement(Replacement& replacement) {
  // In place, an old file longer than the new one is cut where the new bytes end.
  std::uint16_t code = replacement.InPlace() ? dos::Truncate(replacement.handle) : dos::kOk;
  if (code == dos::kOk) code = dos::Commit(replacement.handle);
  // The stamp needs the open handle, so it is taken after the commit and before the close. The
  // first failure is the code kept, yet the close runs regardless.
  if (code == dos::kOk) code = dos::StampOf(replacement.handle, replacement.stamp);
  const std::uint16_t closed = dos::Close(replacement.handle);
  if (code == dos::kOk) code = closed;
  if (!replacement.InPlace()) {
    if (code != dos::kOk) {
      dos::Delete(replacement.written);
    } else {
      code = PutInPlace(replacement.written, replacement.target);
    }
  }
  // Released only after the rename, so a program waiting in LockTarget then finds a different file
  // under the name and tries again.
  UnlockTarget(replacement);
  return code;
}

void AbandonReplacement(Replacement& replacement) {
  dos::Close(replacement.handle);
  if (!replacement.InPlace()) dos::Delete(replacement.written);
  UnlockTarget(replacement);
}

}  // namespace screen
