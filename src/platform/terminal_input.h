// Key presses read as raw bytes from a file descriptor and decoded to console bytes.
#pragma once

#include "platform/key_decoder.h"

namespace platform {

// How long a lone ESC waits for the rest of a sequence, in milliseconds: ESCDELAY's value
// (as in curses programs) when it is a number, a default otherwise.
int SequenceWaitMs(const char* escDelay);

class TerminalInput {
 public:
  // Reads fd; ESCDELAY from the environment.
  explicit TerminalInput(int fd);

  KeyDecoder& Decoder() { return decoder_; }
  bool HasOutput() const { return decoder_.HasOutput(); }
  int Next() { return decoder_.Next(); }
  // Drops every decoded key that has not been taken yet.
  void Discard();

  enum class Event { Ready, Woken, End };
  // Blocks until a console byte is ready, wakeFd (if not -1) becomes readable (it is then
  // drained), or the input has ended and nothing is left.
  Event Wait(int wakeFd);

 private:
  // Reads what is there; false at end of input.
  bool ReadAvailable();

  int fd_;
  int sequenceWaitMs_;
  bool ended_ = false;
  KeyDecoder decoder_;
};

}  // namespace platform
