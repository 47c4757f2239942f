/*
 * Checks that the stream hands its text to a file descriptor complete and in order, and that a
 * failed write shows in the stream's state.
 */
#include "platform/descriptor_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

TEST(DescriptorStream, WritesEverythingInOrder) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  // Longer than the read buffer below, so reading back takes several rounds.
  const std::string block(5000, 'x');
  {
    platform::DescriptorStream out(pipe_ends[1]);
    out << "Aufruf: " << 42 << '\n' << block;
    EXPECT_TRUE(out.flush());
  }
  // The read loop ends only once no write end is open.
  close(pipe_ends[1]);
  std::string read_back;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) read_back.append(buffer, static_cast<std::size_t>(n));
  close(pipe_ends[0]);
  EXPECT_EQ(read_back, "Aufruf: 42\n" + block);
}

// A full disk fails the stream, so that the command reports it.
TEST(DescriptorStream, FailedWriteFailsTheStream) {
  const int full = open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  platform::DescriptorStream out(full);
  out << "Aufruf\n";
  // Output may be buffered, so the failure is asked for after the flush.
  EXPECT_FALSE(out.flush());
  close(full);
}
