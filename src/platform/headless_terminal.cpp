#include "platform/headless_terminal.h"

#include <algorithm>

namespace platform {

int HeadlessTerminal::ReadByte() {
  if (script_.empty()) throw ScriptExhausted();
  ++reads_;
  const auto byte = static_cast<unsigned char>(script_.front());
  script_.pop_front();
  return byte;
}

int HeadlessTerminal::Bells() const {
  return static_cast<int>(std::count(output_.begin(), output_.end(), '\a'));
}

}  // namespace platform
