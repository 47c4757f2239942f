// A slow disk for the end-to-end tests, preloaded into the program (LD_PRELOAD): opening a set
// file (a name ending in ".LRN") and flushing a file to the disk (fsync) wait until the file
// that SLOW_DISK_UNTIL names exists. So a test reads the screen while the program waits for
// the disk, and ends the wait itself: no length of a delay decides what it sees.
#undef _FORTIFY_SOURCE  // its inline open() would clash with the one defined here

#include <dlfcn.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool IsSetFile(const char* path) {
  const std::size_t length = std::strlen(path);
  return length >= 4 && strcasecmp(path + length - 4, ".LRN") == 0;
}

// A signal (the terminal hangs up when a test ends) or a minute end the slowness for good, so
// that a test that failed before releasing the disk leaves no program behind.
bool slownessOver = false;

void WaitForDisk() {
  const char* release = std::getenv("SLOW_DISK_UNTIL");
  const timespec step{0, 10'000'000};
  for (int i = 0; release != nullptr && !slownessOver && access(release, F_OK) != 0; ++i)
    if (i == 6000 || nanosleep(&step, nullptr) != 0) slownessOver = true;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list rest;
    va_start(rest, flags);
    mode = va_arg(rest, mode_t);
    va_end(rest);
  }
  if (IsSetFile(path)) WaitForDisk();
  static const auto next = Next<int (*)(const char*, int, ...)>("open");
  return next(path, flags, mode);
}

extern "C" int fsync(int fd) {
  WaitForDisk();
  static const auto next = Next<int (*)(int)>("fsync");
  return next(fd);
}
