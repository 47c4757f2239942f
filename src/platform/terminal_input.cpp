/*
 * Waits for input bytes and passes them through the key decoder. Wait looks for decoded output at
 * the top of each pass, so bytes fed in one pass are reported in the next, and keys still pending
 * come out before End.
 */
#include "platform/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
// How long the rest of an escape sequence may take to arrive where ESCDELAY does not say:
// a sequence travels in one piece over SSH, as it leaves the terminal in one piece.
constexpr int kSequenceWaitMs = 50;
constexpr int kLongestSequenceWaitMs = 10000;

// Reads until nothing is left, so fd must be non-blocking; otherwise the last read would hang.
void Drain(int fd) {
  char buffer[64];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
}
}  // namespace

int SequenceWaitMs(const char* escDelay) {
  if (escDelay == nullptr) return kSequenceWaitMs;
  const char* end = escDelay + std::strlen(escDelay);
  int ms = 0;
  const auto [stop, error] = std::from_chars(escDelay, end, ms);
  // The whole text must be a number: "50ms", an empty value or a negative one gives the default,
  // while 20000 is capped at 10000.
  if (error != std::errc() || stop != end || stop == escDelay || ms < 0) return kSequenceWaitMs;
  return std::min(ms, kLongestSequenceWaitMs);
}

TerminalInput::TerminalInput(int fd) : fd_(fd), sequenceWaitMs_(SequenceWaitMs(std::getenv("ESCDELAY"))) {}

void TerminalInput::Discard() {
  while (decoder_.HasOutput()) decoder_.Next();
}

TerminalInput::Event TerminalInput::Wait(int wakeFd) {
  for (;;) {
    if (decoder_.HasOutput()) return Event::Ready;
    if (ended_) return Event::End;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const nfds_t count = wakeFd >= 0 ? 2 : 1;
    // The time limit applies only while the decoder holds an unfinished sequence.
    const int ready = poll(fds, count, decoder_.Waiting() ? sequenceWaitMs_ : -1);
    if (ready < 0) {
      if (errno == EINTR) return Event::Woken;
      ended_ = true;
      continue;
    }
    if (ready == 0) {
      decoder_.Timeout();
      continue;
    }
    // Waking goes before keys; unread key bytes stay in the descriptor for the next Wait.
    if (count == 2 && (fds[1].revents & POLLIN)) {
      Drain(wakeFd);
      return Event::Woken;
    }
    if (fds[0].revents != 0 && !ReadAvailable()) {
      // No more bytes can complete a pending sequence, so the decoder stops waiting before the end
      // is noted.
      decoder_.Timeout();
      ended_ = true;
    }
  }
}

bool TerminalInput::ReadAvailable() {
  unsigned char buffer[256];
  const ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  for (ssize_t i = 0; i < n; ++i) decoder_.Feed(buffer[i]);
  return n > 0;
}

}  // namespace platform
