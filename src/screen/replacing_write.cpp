/*
 * Replaces a file by way of a work file beside it. BeginReplacement opens the file,
 * WriteReplacement may follow several times, and FinishReplacement ends the sequence. The handle
 * and the written name in Replacement carry the state between the calls, and InPlace() decides
 * whether there is a work file to rename or delete.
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
  // A dot before the base belongs to a directory name and is left alone: "A.B/KURS" becomes
  // "A.B/KURS.$$$".
  const std::string_view stem = target.substr(0, dot != std::string_view::npos && dot >= base ? dot : target.size());
  if (attempt == 0) return std::string(stem) + ".$$$";
  // Two digits hold because attempt stays below kWorkNameAttempts; attempt 7 gives ".$07".
  return std::string(stem) + ".$" + static_cast<char>('0' + attempt / 10) + static_cast<char>('0' + attempt % 10);
}

}  // namespace

std::uint16_t CreateWorkFile(std::string_view target, std::string& name,
                             const std::function<std::uint16_t(const std::string&)>& create) {
  // Starting with kFileExists lets the first attempt run; it is also the result when every name is
  // taken.
  std::uint16_t code = dos::kFileExists;
  for (int attempt = 0; attempt < kWorkNameAttempts && code == dos::kFileExists; ++attempt) {
    name = WorkFileName(target, attempt);
    code = create(name);
  }
  return code;
}

std::uint16_t PutInPlace(const std::string& work, std::string_view target) {
  const std::uint16_t code = dos::Rename(work, target);
  if (code != dos::kOk) dos::Delete(work);
  return code;
}

std::uint16_t BeginReplacement(std::string_view target, Replacement& replacement) {
  replacement = {std::string(target), {}, 0};
  const std::uint16_t code = CreateWorkFile(target, replacement.written, [&replacement](const std::string& name) {
    return dos::CreateNew(name, 0, replacement.handle);
  });
  if (code != dos::kAccessDenied) return code;
  // Equal names make InPlace() true, which keeps the later steps from deleting the target as if it
  // were a work file.
  replacement.written = replacement.target;
  return dos::Create(replacement.target, 0, replacement.handle);
}

bool WriteReplacement(Replacement& replacement, std::string_view bytes) {
  std::size_t done = 0;
  // A write can succeed yet take fewer bytes, as on a full disk, so the count is checked too.
  // After false the handle is already closed, and neither FinishReplacement nor AbandonReplacement
  // may follow.
  if (dos::Write(replacement.handle, bytes.data(), bytes.size(), done) == dos::kOk && done == bytes.size())
    return true;
  AbandonReplacement(replacement);
  return false;
}

std::uint16_t FinishReplacement(Replacement& replacement) {
  std::uint16_t code = dos::Commit(replacement.handle);
  // The handle is closed even when the commit failed, and before any rename or delete; the
  // commit's error takes precedence over the close's.
  const std::uint16_t closed = dos::Close(replacement.handle);
  if (code == dos::kOk) code = closed;
  if (replacement.InPlace()) return code;
  if (code != dos::kOk) {
    dos::Delete(replacement.written);
    return code;
  }
  return PutInPlace(replacement.written, replacement.target);
}

void AbandonReplacement(Replacement& replacement) {
  dos::Close(replacement.handle);
  if (!replacement.InPlace()) dos::Delete(replacement.written);
}

}  // namespace screen
