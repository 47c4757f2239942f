#include "app/transfer/anki_package.h"

namespace app {

std::variant<CardTable, std::string> ReadAnkiPackage(const std::string&) {
  return std::string("Anki-Pakete kann dieses Programm noch nicht lesen.");
}

}  // namespace app
