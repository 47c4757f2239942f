/*
 * Unpacks one member of a zip archive into memory, the first of several candidate names that the
 * archive holds. The archive is opened read-only, the name is looked up, and the bytes are read in
 * chunks up to the caller's limit. Failures come back as an UnpackProblem in the result.
 */
#include "app/transfer/zip_member.h"

#include <zip.h>

#include <memory>

namespace app {

namespace {

struct ArchiveCloser {
  // Closes without writing anything back, which suits an archive that is only read.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using File = std::unique_ptr<zip_file_t, FileCloser>;

// Separates a file that is no zip and one that cannot be read from the rest, which counts as
// damage.
UnpackProblem OpenProblem(int error) {
  switch (error) {
    case ZIP_ER_NOZIP: return UnpackProblem::kNotZip;
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK: return UnpackProblem::kUnreadable;
    default: return UnpackProblem::kBroken;
  }
}

// The member's bytes, read until its real end: the size its entry declares is checked first,
// but a forged entry must not be believed, so the reading itself stops at the limit as well.
UnpackProblem ReadMember(zip_t* archive, zip_uint64_t index, std::size_t limit, std::string& bytes) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0) return UnpackProblem::kBroken;
  // The declared size counts only when libzip marks it as known.
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) return UnpackProblem::kTooLarge;
  const File file(zip_fopen_index(archive, index, 0));
  if (!file) return UnpackProblem::kBroken;
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), chunk.data(), chunk.size());
    if (got < 0) return UnpackProblem::kBroken;
    if (got == 0) return UnpackProblem::kNone;
    // Tested before appending, so bytes never outgrows the limit: with a limit of 100000 a full
    // chunk of 65536 fits, a second full one would make 131072 and ends the reading.
    if (bytes.size() + static_cast<std::size_t>(got) > limit) return UnpackProblem::kTooLarge;
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace

ZipMember ReadZipMember(const std::string& path, std::span<const std::string_view> candidates,
                        std::size_t limit) {
  ZipMember member;
  int error = 0;
  const Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
  if (!archive) {
    member.problem = OpenProblem(error);
    return member;
  }
  for (const std::string_view candidate : candidates) {
    // libzip wants a terminated string, which a string_view need not be.
    const zip_int64_t index = zip_name_locate(archive.get(), std::string(candidate).c_str(), 0);
    if (index < 0) continue;
    member.name = candidate;
    member.problem = ReadMember(archive.get(), static_cast<zip_uint64_t>(index), limit, member.bytes);
    // No partial content goes out; the name stays, and later candidates are not tried.
    if (member.problem != UnpackProblem::kNone) member.bytes.clear();
    return member;
  }
  return member;
}

}  // namespace app
