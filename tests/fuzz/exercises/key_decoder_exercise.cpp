// Terminal bytes through the key decoder, in bursts with a pause after each, as a terminal
// sends them: every extended key comes out whole, and a pause leaves nothing held.
#include <string>

#include "exercises.h"
#include "fuzz_input.h"
#include "platform/key_decoder.h"

namespace fuzzing {

namespace {

// Takes all the decoder has; a 0 must be followed by its scan code at once.
std::string BrokenOutput(platform::KeyDecoder& decoder) {
  while (decoder.HasOutput()) {
    const int byte = decoder.Next();
    if (byte < 0 || byte > 255) return "console byte out of range";
    if (byte == 0 && !decoder.HasOutput()) return "extended key without its scan code";
    if (byte == 0) decoder.Next();
  }
  return {};
}

}  // namespace

// The input: up to four sequences the terminal's description lists (each a part and the
// scan code it yields), then bursts (parts) of terminal bytes.
std::string ExerciseKeyDecoder(std::string_view input) {
  FuzzInput in(input);
  platform::KeyDecoder decoder;
  for (int listed = in.Byte() % 5; listed > 0; --listed) {
    const std::string_view bytes = in.Part();
    decoder.AddSequence(bytes, platform::ExtendedKey(in.Byte()));
  }
  while (!in.Empty()) {
    for (const char byte : in.Part()) {
      decoder.Feed(static_cast<unsigned char>(byte));
      if (std::string broken = BrokenOutput(decoder); !broken.empty()) return broken;
    }
    if (decoder.Waiting()) decoder.Timeout();
    if (decoder.Waiting()) return "a sequence still held after the pause";
    if (std::string broken = BrokenOutput(decoder); !broken.empty()) return broken;
  }
  return {};
}

}  // namespace fuzzing
