/*
 * Passes stream output straight to write; overflow sends its single character through xsputn, so
 * both share one handling of interrupted and partial writes.
 */
#include "platform/descriptor_stream.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

std::streamsize DescriptorBuffer::xsputn(const char* bytes, std::streamsize count) {
  std::streamsize written = 0;
  while (written < count) {
    const ssize_t n = write(descriptor_, bytes + written, static_cast<std::size_t>(count - written));
    if (n < 0 && errno == EINTR) continue;
    // The short count returned then makes the ostream set its badbit.
    if (n <= 0) break;
    written += n;
  }
  return written;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

}  // namespace platform
