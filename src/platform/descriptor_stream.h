// Standard output and standard error as C++ streams, for the commands that answer without
// the terminal. Not std::cout and std::cerr: a program that links <iostream> starts them,
// and the C++ locale with them, in every run, which would cost the trainer half a megabyte
// of memory that it never uses.
#pragma once

#include <ostream>
#include <streambuf>

namespace platform {

// Writes straight to a file descriptor, unbuffered; a failed write fails the stream.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int_type overflow(int_type c) override;

 private:
  int descriptor_;
};

class DescriptorStream : public std::ostream {
 public:
  explicit DescriptorStream(int descriptor) : std::ostream(nullptr), buffer_(descriptor) { rdbuf(&buffer_); }

 private:
  DescriptorBuffer buffer_;
};

}  // namespace platform
