#include "support/harness.h"

#include <memory>

namespace harness {

namespace {
platform::HeadlessTerminal* terminal = nullptr;
}

platform::HeadlessTerminal& BootBare(platform::TerminalKind kind) {
  auto headless = std::make_unique<platform::HeadlessTerminal>(kind);
  terminal = headless.get();
  platform::ResetMachine(std::move(headless));
  screen::ResetKonsol();
  return *terminal;
}

platform::HeadlessTerminal& Boot(std::int16_t mode, std::int16_t useColour) {
  BootBare();
  screen::KonsolState& k = screen::Konsol();
  k.DisplayMode = mode;
  k.UseColour = useColour;
  screen::BindScreen();
  screen::ClearScreen();
  screen::SetCursor(0, 0);
  screen::SelectColour(9);
  screen::SetEditColours(14, 15, 9);
  terminal->ClearOutput();
  return *terminal;
}

platform::HeadlessTerminal& Terminal() { return *terminal; }

void Keys(std::string_view bytes) { terminal->Type(bytes); }

std::string Row(int row) { return screen::CellText(row, 0, 80); }
std::string Text(int row, int column, int count) { return screen::CellText(row, column, count); }

}  // namespace harness
