// Anki's packages (.apkg, .colpkg): a zip with the collection's SQLite database.
#pragma once

#include <string>
#include <variant>

#include "app/transfer/card_table.h"

namespace app {

// The cards of the note type with the most notes, labelled with its field names; or what is
// wrong with the package, as one German sentence (UTF-8).
std::variant<CardTable, std::string> ReadAnkiPackage(const std::string& path);

}  // namespace app
