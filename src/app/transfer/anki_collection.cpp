#include "app/transfer/anki_collection.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace app {

namespace {

// One row per field of every note type, the note type's id and name first, in the fields'
// order. Anki's older schema keys the JSON object of note types by their ids.
constexpr const char* kLegacyFields =
    "SELECT CAST(t.key AS INTEGER), json_extract(t.value, '$.name'), json_extract(f.value, '$.name') "
    "FROM (SELECT models FROM col LIMIT 1) AS c, json_each(c.models) AS t, json_each(t.value, '$.flds') AS f "
    "ORDER BY t.id, json_extract(f.value, '$.ord'), f.key";
constexpr const char* kFields =
    "SELECT t.id, t.name, f.name FROM notetypes AS t JOIN fields AS f ON f.ntid = t.id ORDER BY t.id, f.ord";

const char* const kDamaged = "Die Sammlung im Paket ist beschädigt oder hat eine unbekannte Form.";

std::vector<std::string> Split(const std::string& fields) {
  std::vector<std::string> parts(1);
  for (const char c : fields) {
    if (c == '\x1F')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

std::variant<AnkiCollection, std::string> ReadAnkiCollection(UntrustedDatabase& database,
                                                             std::size_t maxNotes) {
  const std::optional<std::vector<std::string>> tables = database.Tables();
  if (!tables) return kDamaged;
  const auto has = [&](std::string_view name) {
    return std::find(tables->begin(), tables->end(), name) != tables->end();
  };
  const bool current = has("notetypes") && has("fields");
  if (!has("notes") || (!current && !has("col"))) return "Die Datenbank im Paket ist keine Anki-Sammlung.";
  AnkiCollection collection;
  const bool typesRead =
      database.Query(current ? kFields : kLegacyFields, [&](const UntrustedDatabase::Row& row) {
        const std::int64_t id = row.Integer(0);
        if (collection.types.empty() || collection.types.back().id != id)
          collection.types.push_back({id, row.Text(1), {}});
        collection.types.back().fields.push_back(row.Text(2));
      });
  // One note beyond the bound is enough to know there are too many.
  const std::string notes = "SELECT mid, flds FROM notes ORDER BY id LIMIT " + std::to_string(maxNotes + 1);
  const bool notesRead = typesRead && database.Query(notes.c_str(), [&](const UntrustedDatabase::Row& row) {
    collection.notes.push_back({row.Integer(0), Split(row.Text(1))});
  });
  if (!notesRead) return kDamaged;
  if (collection.notes.size() > maxNotes)
    return "Das Paket hält mehr als " + std::to_string(maxNotes) +
           " Notizen; so viele nimmt das Programm nicht an.";
  return collection;
}

}  // namespace app
