/*
 * Feeds scripted bytes to the program as key input and keeps each shown page for tests.
 */
#include "platform/headless_terminal.h"

#include <algorithm>

#include "platform/terminal_screen.h"

namespace platform {

int HeadlessTerminal::ReadByte() {
  if (script_.empty()) throw ScriptExhausted();
  ++reads_;
  const auto byte = static_cast<unsigned char>(script_.front());
  script_.pop_front();
  return byte;
}

void HeadlessTerminal::Show() {
  const TextPage page = ShownTextPage();
  // The explicit length keeps zero bytes inside the page, where a C string would stop.
  shown_.emplace_back(reinterpret_cast<const char*>(page.cells), kPageBytes);
}

int HeadlessTerminal::Bells() const {
  return static_cast<int>(std::count(output_.begin(), output_.end(), '\a'));
}

}  // namespace platform
