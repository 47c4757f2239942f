#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/cp437.h"
#include "platform/machine.h"

namespace platform::dos {

namespace {

// The one translation of POSIX failures into what DOS would have said.
constexpr struct {
  int error;
  std::uint16_t code;
} kErrnoCodes[] = {
    {ENOENT, kFileNotFound},  {ENOTDIR, kPathNotFound},    {ENAMETOOLONG, kPathNotFound},
    {ELOOP, kPathNotFound},   {EMFILE, kTooManyOpenFiles}, {ENFILE, kTooManyOpenFiles},
    {EACCES, kAccessDenied},  {EPERM, kAccessDenied},      {EROFS, kAccessDenied},
    {EISDIR, kAccessDenied},  {EEXIST, kAccessDenied},     {ENOTEMPTY, kAccessDenied},
    {ETXTBSY, kAccessDenied}, {EBUSY, kAccessDenied},      {EBADF, kInvalidHandle},
    {EXDEV, kNotSameDevice},  {EINVAL, kInvalidFunction},  {ENOSPC, kWriteFault},
    {EDQUOT, kWriteFault},    {EFBIG, kWriteFault},        {EIO, kWriteFault},
};

std::uint16_t FromErrno(int error) {
  for (const auto& entry : kErrnoCodes)
    if (entry.error == error) return entry.code;
  return kGeneralFailure;
}

bool DiskIsFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (std::size_t i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (std::size_t i = 'a'; i <= 'z'; ++i) table[i] = static_cast<unsigned char>(i - 32);
  constexpr unsigned char kAccented[][2] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 'A'}, {0x84, 0x8E}, {0x85, 'A'}, {0x86, 0x8F}, {0x87, 0x80},
      {0x88, 'E'},  {0x89, 'E'},  {0x8A, 'E'}, {0x8B, 'I'},  {0x8C, 'I'}, {0x8D, 'I'},  {0x91, 0x92},
      {0x93, 'O'},  {0x94, 0x99}, {0x95, 'O'}, {0x96, 'U'},  {0x97, 'U'}, {0x98, 'Y'},  {0xA0, 'A'},
      {0xA1, 'I'},  {0xA2, 'O'},  {0xA3, 'U'}, {0xA4, 0xA5}};
  for (const auto& pair : kAccented) table[pair[0]] = pair[1];
  return table;
}

constexpr std::array<unsigned char, 256> kUpper = MakeUpperTable();

std::string Capitalized(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), Capitalize);
  return result;
}

// --- Names ---------------------------------------------------------------------------------

// A name split into its directory (a UTF-8 path ending in "/", or empty for the current
// directory) and its last component (code page 437).
struct SplitName {
  std::string directory;
  std::string base;
};

std::optional<std::string> FindOnDisk(const SplitName& split);

// Each directory of a DOS name found on disk ignoring case, as DOS would; a directory that
// does not exist stays as written and fails later.
std::string ResolveDirectories(std::string_view dosDirectory) {
  std::string resolved;
  std::size_t start = 0;
  while (start < dosDirectory.size()) {
    const std::size_t slash = dosDirectory.find('/', start);
    const std::string_view part = dosDirectory.substr(start, slash - start);
    const auto onDisk = part.empty() || part == "." || part == ".."
                            ? std::nullopt
                            : FindOnDisk({resolved, std::string(part)});
    resolved += (onDisk ? *onDisk : ToUtf8(part)) + "/";
    start = slash + 1;
  }
  return resolved;
}

std::uint16_t Split(std::string_view name, SplitName& split) {
  name = name.substr(0, name.find('\0'));  // DOS names end at the NUL
  if (name.size() >= 2 && name[1] == ':') {
    if (Capitalize(name[0]) != 'C') return kInvalidDrive;
    name.remove_prefix(2);
  }
  std::string dosName(name);
  std::replace(dosName.begin(), dosName.end(), '\\', '/');
  const std::size_t slash = dosName.rfind('/');
  const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
  split.directory = ResolveDirectories(std::string_view(dosName).substr(0, baseStart));
  split.base = dosName.substr(baseStart);
  return kOk;
}

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string DirectoryPath(const std::string& directory) { return directory.empty() ? "." : directory; }

bool IsDirectory(const std::string& directory) {
  struct stat st {};
  return stat(DirectoryPath(directory).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The code page 437 form of a name on disk; none when a character has no such form.
std::optional<std::string> Cp437Name(std::string_view utf8) {
  std::string name;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const int code = Cp437FromUnicode(DecodeUtf8(utf8, pos));
    if (code <= 0) return std::nullopt;
    name += static_cast<char>(code);
  }
  return name;
}

// The names in a directory (UTF-8, without "." and ".."), sorted so that searches and the
// choice among names that differ only in case do not depend on the file system's order.
std::vector<std::string> ListDirectory(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(DirectoryPath(directory).c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// The name on disk (UTF-8) of base in directory, ignoring case; the exact spelling first.
std::optional<std::string> FindOnDisk(const SplitName& split) {
  if (split.base.empty()) return std::nullopt;
  const std::string exact = ToUtf8(split.base);
  struct stat st {};
  if (lstat((split.directory + exact).c_str(), &st) == 0) return exact;
  const std::string wanted = Capitalized(split.base);
  for (const std::string& name : ListDirectory(split.directory)) {
    const auto dosName = Cp437Name(name);
    if (dosName && Capitalized(*dosName) == wanted) return name;
  }
  return std::nullopt;
}

// The path of an existing file or directory.
std::uint16_t LocateExisting(std::string_view name, std::string& path) {
  SplitName split;
  if (const std::uint16_t code = Split(name, split)) return code;
  if (!IsDirectory(split.directory)) return kPathNotFound;
  const auto onDisk = FindOnDisk(split);
  if (!onDisk) return kFileNotFound;
  path = split.directory + *onDisk;
  return kOk;
}

// The path under which a file is (re)created: an existing entry of that name in any case,
// else the name as given.
std::uint16_t LocateTarget(std::string_view name, std::string& path, bool& exists) {
  SplitName split;
  if (const std::uint16_t code = Split(name, split)) return code;
  if (!IsDirectory(split.directory) || split.base.empty() || HasWildcard(split.base)) return kPathNotFound;
  const auto onDisk = FindOnDisk(split);
  exists = onDisk.has_value();
  path = split.directory + (exists ? *onDisk : ToUtf8(split.base));
  return kOk;
}

bool IsReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// An existing entry that may be replaced or removed: a writable regular file.
std::uint16_t CheckReplaceable(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode) || IsReadOnly(st)) return kAccessDenied;
  return kOk;
}

// The file that takes another's place gets its permissions, as if it had been written in
// place: a private file stays private.
void KeepPermissions(const std::string& replaced, const std::string& replacing) {
  struct stat st {};
  if (stat(replaced.c_str(), &st) == 0) chmod(replacing.c_str(), st.st_mode & 07777);
}

// The directory of a path, as the file system names it.
std::string DirectoryOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// A directory that may get new names or lose old ones.
std::uint16_t CheckFolderWritable(const std::string& path) {
  struct stat st {};
  if (stat(DirectoryOf(path).c_str(), &st) != 0) return FromErrno(errno);
  return (st.st_mode & S_IWUSR) == 0 ? kAccessDenied : kOk;
}

// --- Handles -------------------------------------------------------------------------------

struct OpenFile {
  int fd = -1;
  std::uint8_t access = kAccessRead;
};

constexpr Handle kFirstHandle = 5;
constexpr std::size_t kHandleCount = 25;  // FILES=30 less the five standard devices

struct FileServices {
  std::array<OpenFile, kHandleCount> files;
  std::optional<std::uint64_t> diskLeft;
};

FileServices& State() {
  static FileServices state;
  return state;
}

OpenFile* Lookup(Handle handle) {
  if (handle < kFirstHandle || handle >= kFirstHandle + kHandleCount) return nullptr;
  OpenFile& file = State().files[handle - kFirstHandle];
  return file.fd < 0 ? nullptr : &file;
}

std::optional<Handle> FreeHandle() {
  auto& files = State().files;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (files[i].fd < 0) return static_cast<Handle>(kFirstHandle + i);
  return std::nullopt;
}

std::uint16_t OpenHandle(const std::string& path, int flags, mode_t mode, std::uint8_t access,
                         Handle& handle) {
  const auto free = FreeHandle();
  if (!free) return kTooManyOpenFiles;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  if (fd < 0) return FromErrno(errno);
  State().files[*free - kFirstHandle] = {fd, access};
  handle = *free;
  return kOk;
}

// --- Directory entries ---------------------------------------------------------------------

// 1..8 characters, optionally a dot and 1..3 more, only characters DOS allows in names.
bool FitsEightThree(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::size_t stem = std::min(dot, name.size());
  if (stem < 1 || stem > 8) return false;
  if (dot != std::string_view::npos && (name.size() - dot - 1 < 1 || name.size() - dot - 1 > 3)) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (i == dot) continue;
    if (c <= 0x20 || c == 0x7F ||
        std::string_view("\"*+,./:;<=>?[\\]|").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  }
  return true;
}

// The 11 characters of a name or pattern as DOS compares them: 8 for the name, 3 for the
// extension, blank-filled; "*" fills the rest of its part with "?".
std::string FcbForm(std::string_view name) {
  std::string fcb(11, ' ');
  const std::size_t dot = name.find('.');
  const auto fill = [&fcb](std::size_t from, std::size_t width, std::string_view part) {
    for (std::size_t i = 0; i < width && i < part.size(); ++i) {
      if (part[i] == '*') {
        std::fill(fcb.begin() + static_cast<long>(from + i), fcb.begin() + static_cast<long>(from + width),
                  '?');
        return;
      }
      fcb[from + i] = Capitalize(part[i]);
    }
  };
  fill(0, 8, name.substr(0, dot));
  if (dot != std::string_view::npos) fill(8, 3, name.substr(dot + 1));
  return fcb;
}

bool FcbMatches(const std::string& pattern, const std::string& name) {
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

std::uint16_t PackDate(const std::tm& t) {
  if (t.tm_year < 80) return (1 << 5) | 1;  // DOS dates begin in 1980
  if (t.tm_year > 207) return static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31);
  return static_cast<std::uint16_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
}

std::uint16_t PackTime(const std::tm& t) {
  if (t.tm_year < 80) return 0;
  if (t.tm_year > 207) return static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
  return static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
}

std::optional<DirEntry> MakeEntry(const std::string& path, std::string dosName) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return std::nullopt;
  DirEntry entry;
  entry.name = std::move(dosName);
  entry.attributes = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
  if (IsReadOnly(st)) entry.attributes |= kAttrReadOnly;
  if (S_ISREG(st.st_mode))
    entry.size = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        static_cast<std::uint64_t>(st.st_size), std::numeric_limits<std::uint32_t>::max()));
  std::tm local{};
  localtime_r(&st.st_mtime, &local);
  entry.date = PackDate(local);
  entry.time = PackTime(local);
  return entry;
}

bool AttributesMatch(std::uint8_t attributes, std::uint8_t mask) {
  constexpr std::uint8_t kSpecial = kAttrHidden | kAttrSystem | kAttrDirectory;
  return (attributes & kSpecial & ~mask) == 0;
}

// What both creating calls do first: the screen shown, no handle yet, the attributes checked
// and the file looked for.
std::uint16_t BeginCreate(std::string_view name, std::uint8_t attributes, Handle& handle, std::string& path,
                          bool& exists) {
  ShowScreenIfChanged();
  handle = 0;
  if (attributes & (kAttrVolume | kAttrDirectory)) return kAccessDenied;
  return LocateTarget(name, path, exists);
}

// A file that is not there yet; the exclusive create never follows a link someone put there.
std::uint16_t CreateAbsent(const std::string& path, std::uint8_t attributes, Handle& handle) {
  if (const std::uint16_t code = CheckFolderWritable(path)) return code;
  const mode_t mode = (attributes & kAttrReadOnly) ? 0444 : 0666;
  return OpenHandle(path, O_RDWR | O_CREAT | O_EXCL, mode, kAccessReadWrite, handle);
}

}  // namespace

char Capitalize(char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); }

std::string CurrentDirectory() {
  char* path = getcwd(nullptr, 0);
  if (path == nullptr) return {};
  const auto name = Cp437Name(path);
  free(path);
  return name.value_or("");
}

std::uint16_t Open(std::string_view name, std::uint8_t access, Handle& handle) {
  ShowScreenIfChanged();
  handle = 0;
  const std::uint8_t mode = access & 0x07;
  if (mode > kAccessReadWrite) return kInvalidAccessCode;
  std::string path;
  if (const std::uint16_t code = LocateExisting(name, path)) return code;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return kAccessDenied;
  if (mode != kAccessRead && IsReadOnly(st)) return kAccessDenied;
  const int flags = mode == kAccessRead ? O_RDONLY : mode == kAccessWrite ? O_WRONLY : O_RDWR;
  return OpenHandle(path, flags, 0, mode, handle);
}

std::uint16_t Create(std::string_view name, std::uint8_t attributes, Handle& handle) {
  std::string path;
  bool exists = false;
  if (const std::uint16_t code = BeginCreate(name, attributes, handle, path, exists)) return code;
  if (exists) {
    if (const std::uint16_t code = CheckReplaceable(path)) return code;
    return OpenHandle(path, O_RDWR | O_TRUNC, 0, kAccessReadWrite, handle);
  }
  return CreateAbsent(path, attributes, handle);
}

std::uint16_t CreateNew(std::string_view name, std::uint8_t attributes, Handle& handle) {
  std::string path;
  bool exists = false;
  if (const std::uint16_t code = BeginCreate(name, attributes, handle, path, exists)) return code;
  if (exists) return kFileExists;
  const std::uint16_t code = CreateAbsent(path, attributes, handle);
  // Someone else created it since it was looked for.
  return code == kAccessDenied && errno == EEXIST ? kFileExists : code;
}

std::uint16_t Read(Handle handle, void* buffer, std::size_t count, std::size_t& done) {
  ShowScreenIfChanged();
  done = 0;
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  if (file->access == kAccessWrite) return kAccessDenied;
  auto* bytes = static_cast<char*>(buffer);
  while (done < count) {
    const ssize_t n = ::read(file->fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FromErrno(errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return kOk;
}

std::uint16_t Write(Handle handle, const void* buffer, std::size_t count, std::size_t& done) {
  ShowScreenIfChanged();
  done = 0;
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  if (file->access == kAccessRead) return kAccessDenied;
  auto& diskLeft = State().diskLeft;
  const std::size_t fits =
      diskLeft ? static_cast<std::size_t>(std::min<std::uint64_t>(count, *diskLeft)) : count;
  const auto* bytes = static_cast<const char*>(buffer);
  std::uint16_t result = kOk;
  while (done < fits) {
    const ssize_t n = ::write(file->fd, bytes + done, fits - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // A full disk is not an error on DOS: the caller sees the short count.
      if (!DiskIsFull(errno)) result = FromErrno(errno);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (diskLeft) *diskLeft -= done;
  return result;
}

std::uint16_t Seek(Handle handle, std::int32_t offset, int origin, std::uint32_t& position) {
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < 0 || origin > 2) return kInvalidFunction;
  const off_t at = lseek(file->fd, offset, kWhence[origin]);
  if (at < 0) return FromErrno(errno);
  position = static_cast<std::uint32_t>(at);
  return kOk;
}

std::uint16_t Truncate(Handle handle) {
  ShowScreenIfChanged();
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  if (file->access == kAccessRead) return kAccessDenied;
  const off_t at = lseek(file->fd, 0, SEEK_CUR);
  if (at < 0 || ftruncate(file->fd, at) != 0) return FromErrno(errno);
  return kOk;
}

std::uint16_t Commit(Handle handle) {
  ShowScreenIfChanged();
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  return fsync(file->fd) == 0 ? kOk : FromErrno(errno);
}

std::uint16_t Close(Handle handle) {
  ShowScreenIfChanged();
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  const int fd = file->fd;
  file->fd = -1;  // the handle is gone even when the close reports a failure
  return ::close(fd) == 0 ? kOk : FromErrno(errno);
}

std::uint16_t Delete(std::string_view name) {
  ShowScreenIfChanged();
  std::string path;
  if (const std::uint16_t code = LocateExisting(name, path)) return code;
  if (const std::uint16_t code = CheckReplaceable(path)) return code;
  if (const std::uint16_t code = CheckFolderWritable(path)) return code;
  return unlink(path.c_str()) == 0 ? kOk : FromErrno(errno);
}

namespace {
// A rename is durable only once its directory is on disk; a save that replaced a file
// must not come back as the old one after a crash. Failures here change nothing.
void SyncDirectoryOf(const std::string& path) {
  const int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}
}  // namespace

std::uint16_t Rename(std::string_view from, std::string_view to) {
  ShowScreenIfChanged();
  std::string source;
  if (const std::uint16_t code = LocateExisting(from, source)) return code;
  std::string target;
  bool exists = false;
  if (const std::uint16_t code = LocateTarget(to, target, exists)) return code;
  if (exists && target == source) return kOk;
  if (exists) {
    if (const std::uint16_t code = CheckReplaceable(target)) return code;
  }
  if (const std::uint16_t code = CheckFolderWritable(source)) return code;
  if (const std::uint16_t code = CheckFolderWritable(target)) return code;
  if (exists) KeepPermissions(target, source);
  if (rename(source.c_str(), target.c_str()) != 0) return FromErrno(errno);
  SyncDirectoryOf(target);
  return kOk;
}

std::uint16_t FollowLinks(std::string_view name, std::string& followed) {
  ShowScreenIfChanged();
  followed = std::string(name);
  std::string path;
  struct stat st {};
  if (LocateExisting(name, path) != kOk || lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return kOk;
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return FromErrno(errno);
  const std::string resolved(real);
  free(real);
  if (stat(resolved.c_str(), &st) != 0) return FromErrno(errno);
  if (!S_ISREG(st.st_mode)) return kAccessDenied;
  // The name must lead back to this very path, through the case-blind look-up as well.
  const auto dosName = Cp437Name(resolved);
  std::string back;
  if (!dosName || LocateExisting(*dosName, back) != kOk || back != resolved) return kPathNotFound;
  followed = *dosName;
  return kOk;
}

std::uint16_t StampOf(Handle handle, FileStamp& stamp) {
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  struct stat st {};
  if (fstat(file->fd, &st) != 0) return FromErrno(errno);
  stamp = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
           static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
           static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
  return kOk;
}

std::uint16_t LockFile(Handle handle) {
  ShowScreenIfChanged();
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;  // start and length 0: the whole file, however long it grows
  // A save holds the lock for as long as its writing takes; a program that keeps it longer
  // must not leave this one waiting for ever.
  constexpr int kAttempts = 100;
  constexpr timespec kPause = {0, 100'000'000};
  for (int attempt = 0; fcntl(file->fd, F_OFD_SETLK, &lock) != 0; ++attempt) {
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) return FromErrno(errno);
    if (attempt == kAttempts) return kAccessDenied;
    nanosleep(&kPause, nullptr);
  }
  return kOk;
}

std::uint16_t Reserve(Handle handle, std::uint32_t size) {
  ShowScreenIfChanged();
  OpenFile* file = Lookup(handle);
  if (file == nullptr) return kInvalidHandle;
  if (file->access == kAccessRead) return kAccessDenied;
  struct stat st {};
  if (fstat(file->fd, &st) != 0) return FromErrno(errno);
  const auto& diskLeft = State().diskLeft;
  if (diskLeft && size > st.st_size && static_cast<std::uint64_t>(size - st.st_size) > *diskLeft) return kWriteFault;
  if (size == 0) return kOk;
  // fallocate itself, not posix_fallocate: where the file system cannot reserve, that one
  // writes into the file to fake it.
  while (fallocate(file->fd, 0, 0, size) != 0) {
    if (errno == EOPNOTSUPP) return kInvalidFunction;
    if (errno != EINTR) return FromErrno(errno);
  }
  return kOk;
}

std::uint16_t FindFirst(std::string_view pattern, std::uint8_t attributeMask, DirSearch& search,
                        DirEntry& entry) {
  ShowScreenIfChanged();
  search = {};
  SplitName split;
  if (const std::uint16_t code = Split(pattern, split)) return code;
  if (!IsDirectory(split.directory)) return kPathNotFound;
  const std::string wanted = FcbForm(split.base);
  for (const std::string& name : ListDirectory(split.directory)) {
    auto dosName = Cp437Name(name);
    if (!dosName || !FitsEightThree(*dosName) || !FcbMatches(wanted, FcbForm(*dosName))) continue;
    const auto found = MakeEntry(split.directory + name, std::move(*dosName));
    if (found && AttributesMatch(found->attributes, attributeMask)) search.found.push_back(*found);
  }
  return FindNext(search, entry);
}

std::uint16_t FindNext(DirSearch& search, DirEntry& entry) {
  if (search.next >= search.found.size()) return kNoMoreFiles;
  entry = search.found[search.next++];
  return kOk;
}

void SimulateDiskSpace(std::optional<std::uint64_t> bytesLeft) { State().diskLeft = bytesLeft; }

void ResetFileServices() {
  for (OpenFile& file : State().files) {
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
  }
  State().diskLeft.reset();
}

}  // namespace platform::dos
