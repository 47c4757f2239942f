// The note types and notes of an Anki collection's database, in either of its schemas: the
// older one keeps the note types as JSON in col.models, the newer one (Anki 2.1.28 and later)
// in the tables notetypes and fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/transfer/untrusted_database.h"

namespace app {

struct AnkiNoteType {
  std::int64_t id = 0;
  std::string name;
  std::vector<std::string> fields;  // their names, in the notes' order
};

struct AnkiNote {
  std::int64_t type = 0;
  std::vector<std::string> fields;
};

struct AnkiCollection {
  std::vector<AnkiNoteType> types;
  std::vector<AnkiNote> notes;  // in the order they were made
};

// The collection, or why the database is none, as a German sentence. More than maxNotes
// notes are refused.
std::variant<AnkiCollection, std::string> ReadAnkiCollection(UntrustedDatabase& database,
                                                             std::size_t maxNotes);

}  // namespace app
