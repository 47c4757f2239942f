/*
 * Boots the variable module: takes the value store once enough memory is free, then declares datum
 * and heute and fills them. The store has to be taken before the first declaration.
 */
#include "vars/werte.h"

#include "platform/machine.h"
#include "screen/konsol.h"
#include "screen/startup.h"

namespace vars {

namespace {

[[noreturn]] void OutOfMemory() {
  screen::RestoreScreen();
  screen::ConsoleWrite("Fehler beim Initialisieren der Speicherverwaltung: OUT OF MEMORY");
  screen::ConsoleNewLine();
  screen::ConsoleWrite("Programm gestoppt!");
  screen::ConsoleNewLine();
  screen::ConsoleNewLine();
  screen::WaitKey();
  platform::Halt(0);
}

}  // namespace

void StartWerte() {
  // Tested before the store is taken; a shortage prints the message and waits for a key.
  if (platform::LargestFreeBlock() < static_cast<std::uint32_t>(kPoolBytes)) OutOfMemory();
  TakeValueStore();
  DeclareVariables("datum|T3]");
  V_SET("datum", 0, screen::DateShort());
  DeclareVariables("heute|T4]");
  V_SET("heute", 0, screen::DateLong());
}

void ResetWerte() { ReleaseValueStore(); }

}  // namespace vars
