// Boots the machine on the headless terminal for a dialog test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/headless_terminal.h"
#include "screen/keys.h"
#include "screen/konsol.h"

// Tests name keys by the codes the program names.
namespace key = screen::key;

namespace harness {

using namespace platform::literals;

// A fresh machine and a fresh screen runtime, bound to the given display as the start
// routine leaves it (cleared screen, colour slot 9, editor colours 14, 15, 9).
platform::HeadlessTerminal& Boot(std::int16_t mode = screen::ModeColour, std::int16_t useColour = 1);
// A fresh machine with nothing started (the state before the start routines).
platform::HeadlessTerminal& BootBare(platform::TerminalKind kind = platform::TerminalKind::Colour);
platform::HeadlessTerminal& Terminal();

// Scripts console input: plain bytes, extended keys with Ext().
void Keys(std::string_view bytes);
inline std::string Ext(int scan) { return screen::key::Extended(scan); }

// The 80 characters of a visible row, and a part of it.
std::string Row(int row);
std::string Text(int row, int column, int count);

}  // namespace harness

namespace harness {

// A fresh empty directory that is the current directory while the object lives,
// as the program works in the current directory.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  const std::string& Path() const { return path_; }
  // Writes a file with exactly these bytes.
  void WriteFile(const std::string& name, std::string_view bytes) const;
  // The bytes of a file, or the empty text when it cannot be read.
  std::string ReadFile(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace harness
