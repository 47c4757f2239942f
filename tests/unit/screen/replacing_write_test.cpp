#include "screen/replacing_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/dos.h"
#include "support/harness.h"

namespace dos = platform::dos;

namespace {

class ReplacingWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    dos::ResetFileServices();
  }
  void TearDown() override {
    chmod(dir.Path().c_str(), 0755);
    dos::ResetFileServices();
  }

  // Whether another program that asks for the lock on name would have to wait.
  static bool LockedForOthers(const std::string& name) {
    const int fd = open(name.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool asked = fd >= 0 && fcntl(fd, F_OFD_GETLK, &lock) == 0;
    if (fd >= 0) close(fd);
    return asked && lock.l_type != F_UNLCK;
  }

  static std::uint16_t ReplaceWith(screen::Replacement& replacement, const std::string& name,
                                   const std::string& bytes) {
    if (const std::uint16_t code = screen::BeginReplacement(name, bytes.size(), replacement)) return code;
    if (!screen::WriteReplacement(replacement, bytes)) return dos::kWriteFault;
    return screen::FinishReplacement(replacement);
  }

  harness::ScopedTempDir dir;
};

}  // namespace

// The lock is held from the look at the target to its replacement, and is seen by other
// programs; the file found is the one that holds the name after a rename over it.
TEST_F(ReplacingWrite, TheTargetStaysLockedUntilReplaced) {
  dir.WriteFile("KURS.LRN", "alt");
  dir.WriteFile("NEU.TMP", "von anderswo");
  ASSERT_EQ(std::rename("NEU.TMP", "KURS.LRN"), 0);
  screen::Replacement replacement;
  ASSERT_EQ(screen::LockTarget("KURS.LRN", replacement), dos::kOk);
  ASSERT_TRUE(replacement.found.has_value());
  EXPECT_EQ(replacement.found, screen::StampOfFile("KURS.LRN"));
  EXPECT_EQ(replacement.found->size, 12);
  EXPECT_TRUE(LockedForOthers("KURS.LRN"));

  ASSERT_EQ(ReplaceWith(replacement, "KURS.LRN", "neu"), dos::kOk);
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), "neu");
  EXPECT_FALSE(LockedForOthers("KURS.LRN"));
  EXPECT_EQ(replacement.stamp, screen::StampOfFile("KURS.LRN"));

  screen::Replacement none;  // no file yet: nothing to lock, nothing found
  EXPECT_EQ(screen::LockTarget("NEU.LRN", none), dos::kOk);
  EXPECT_FALSE(none.found.has_value());
  EXPECT_EQ(none.lock, 0);
}

// In a folder that takes no new file the target is written in place, and only once the
// disk has room for all of it; a shorter new contents is cut to its length.
TEST_F(ReplacingWrite, InPlaceTheOldFileStaysWhenTheNewOneDoesNotFit) {
  const std::string old(3000, 'a');
  dir.WriteFile("KURS.LRN", old);
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  const struct {
    std::size_t size;
    std::optional<std::uint64_t> diskLeft;
    bool written;
  } cases[] = {{5000, 1000, false}, {5000, 5000, true}, {100, std::nullopt, true}};
  std::string expected = old;
  for (const auto& c : cases) {
    dos::SimulateDiskSpace(c.diskLeft);
    screen::Replacement replacement;
    const std::string bytes(c.size, static_cast<char>('b' + c.size % 7));
    EXPECT_EQ(ReplaceWith(replacement, "KURS.LRN", bytes) == dos::kOk, c.written) << c.size;
    EXPECT_TRUE(replacement.InPlace());
    if (c.written) expected = bytes;
    EXPECT_EQ(dir.ReadFile("KURS.LRN"), expected) << c.size;
  }
}

// A target that another program keeps locked is not waited for without end: the replacement
// gives up, and the file stays as it was.
TEST_F(ReplacingWrite, ATargetLockedElsewhereIsGivenUp) {
  dir.WriteFile("KURS.LRN", "alt");
  const int other = open("KURS.LRN", O_RDWR);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(fcntl(other, F_OFD_SETLK, &lock), 0);
  screen::Replacement replacement;
  EXPECT_EQ(screen::LockTarget("KURS.LRN", replacement), dos::kAccessDenied);
  EXPECT_EQ(replacement.lock, 0);
  close(other);
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), "alt");
}
