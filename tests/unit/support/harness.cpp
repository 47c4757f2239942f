/*
 * Sets up the machine and screen for the tests and gives them a private working directory.
 * BootBare builds a headless terminal, hands it to the machine and resets the screen state; Boot
 * goes on to a cleared, ready screen. Terminal and Keys use the terminal of the latest boot, so
 * one of the two must run before them.
 */
#include "support/harness.h"

#include <memory>

namespace harness {

namespace {
// Not owned here: the machine holds the terminal, and this is null until the first boot.
platform::HeadlessTerminal* terminal = nullptr;
}

platform::HeadlessTerminal& BootBare(platform::TerminalKind kind) {
  auto headless = std::make_unique<platform::HeadlessTerminal>(kind);
  // Taken before the move, which leaves headless empty.
  terminal = headless.get();
  platform::ResetMachine(std::move(headless));
  screen::ResetKonsol();
  return *terminal;
}

platform::HeadlessTerminal& Boot(std::int16_t mode, std::int16_t useColour) {
  BootBare();
  screen::KonsolState& k = screen::Konsol();
  // The mode has to be set before BindScreen and the clearing, which depend on it. The terminal
  // itself stays of the Colour kind whatever mode is asked for.
  k.DisplayMode = mode;
  k.UseColour = useColour;
  screen::BindScreen();
  screen::ClearScreen();
  screen::SetCursor(0, 0);
  screen::SelectColour(9);
  screen::SetEditColours(14, 15, 9);
  // Drops what the set-up sent, so ANSI tests can compare the whole output with their own calls.
  terminal->ClearOutput();
  return *terminal;
}

platform::HeadlessTerminal& Terminal() { return *terminal; }

void Keys(std::string_view bytes) { terminal->Type(bytes); }

std::string Row(int row) { return screen::CellText(row, 0, 80); }
std::string Text(int row, int column, int count) { return screen::CellText(row, column, count); }

}  // namespace harness

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace harness {

ScopedTempDir::ScopedTempDir() {
  previous_ = std::filesystem::current_path().string();
  // mkdtemp writes the final name over the six X in place, so it needs a changeable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "memo-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  // The directory is left before it is removed. The error codes keep a destructor from throwing,
  // and the permissions are given back so that a directory a test has locked can still be deleted.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScopedTempDir::WriteFile(const std::string& name, std::string_view bytes) const {
  // Binary mode keeps line ends and control bytes exactly as given.
  std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScopedTempDir::ReadFile(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace harness
