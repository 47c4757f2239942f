// Anki packages made in a test with the same libraries Anki's files are read with: a
// collection database in either schema, zstd-compressed for the newest form, in a zip.
#pragma once

#include <sqlite3.h>
#include <zip.h>
#include <zstd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace anki_deck {

struct NoteType {
  std::int64_t id;
  std::string name;
  std::vector<std::string> fields;
};

struct Note {
  std::int64_t type;
  std::vector<std::string> fields;
};

// kLegacy keeps the note types as JSON in col.models (collection.anki2 and .anki21), kCurrent
// in tables of their own (collection.anki21b).
enum class Schema { kLegacy, kCurrent };

namespace detail {

inline void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
}

// Binds texts to ?1, ?2, ... and runs the statement once.
inline void Insert(sqlite3* db, const char* sql, const std::vector<std::string>& values) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  for (std::size_t i = 0; i < values.size(); ++i)
    sqlite3_bind_text(statement, static_cast<int>(i + 1), values[i].data(),
                      static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
  const int result = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

inline std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) {
      const char hex[] = "0123456789abcdef";
      json += std::string("\\u00") + hex[c >> 4] + hex[c & 0xF];
      continue;
    }
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

// col.models as Anki's older schema keeps it: an object of note types keyed by their ids.
inline std::string ModelsJson(const std::vector<NoteType>& types) {
  std::string json = "{";
  for (const NoteType& type : types) {
    if (json.size() > 1) json += ",";
    json += "\"" + std::to_string(type.id) + "\":{\"id\":" + std::to_string(type.id) +
            ",\"name\":" + JsonString(type.name) + ",\"type\":0,\"flds\":[";
    for (std::size_t f = 0; f < type.fields.size(); ++f)
      json += std::string(f ? "," : "") + "{\"name\":" + JsonString(type.fields[f]) +
              ",\"ord\":" + std::to_string(f) + ",\"sticky\":false}";
    json += "],\"tmpls\":[]}";
  }
  return json + "}";
}

// Anki's own collation of names; the reader has to cope with it without knowing it.
inline int Unicase(void*, int leftLength, const void* left, int rightLength, const void* right) {
  return std::string_view(static_cast<const char*>(left), static_cast<std::size_t>(leftLength))
      .compare(std::string_view(static_cast<const char*>(right), static_cast<std::size_t>(rightLength)));
}

}  // namespace detail

// The bytes of a collection database holding these note types and notes, in this order.
inline std::string Collection(Schema schema, const std::vector<NoteType>& types,
                              const std::vector<Note>& notes) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_create_collation(db, "unicase", SQLITE_UTF8, nullptr, detail::Unicase);
  detail::Exec(
      db,
      "PRAGMA page_size = 512;"
      "CREATE TABLE col (id integer PRIMARY KEY, crt integer NOT NULL, mod integer NOT NULL, scm integer "
      "NOT NULL, ver integer NOT NULL, dty integer NOT NULL, usn integer NOT NULL, ls integer NOT NULL, "
      "conf text NOT NULL, models text NOT NULL, decks text NOT NULL, dconf text NOT NULL, tags text NOT "
      "NULL);"
      "CREATE TABLE notes (id integer PRIMARY KEY, guid text NOT NULL, mid integer NOT NULL, mod integer NOT "
      "NULL, usn integer NOT NULL, tags text NOT NULL, flds text NOT NULL, sfld integer NOT NULL, csum "
      "integer NOT NULL, flags integer NOT NULL, data text NOT NULL);");
  const bool current = schema == Schema::kCurrent;
  detail::Insert(db, "INSERT INTO col VALUES (1, 0, 0, 0, ?1, 0, 0, 0, '{}', ?2, '{}', '{}', '{}')",
                 {current ? "18" : "11", current ? "" : detail::ModelsJson(types)});
  if (current) {
    detail::Exec(
        db,
        "CREATE TABLE notetypes (id integer NOT NULL PRIMARY KEY, name text NOT NULL COLLATE unicase, "
        "mtime_secs integer NOT NULL, usn integer NOT NULL, config blob NOT NULL);"
        "CREATE UNIQUE INDEX idx_notetypes_name ON notetypes (name);"
        "CREATE TABLE fields (ntid integer NOT NULL, ord integer NOT NULL, name text NOT NULL COLLATE "
        "unicase, config blob NOT NULL, PRIMARY KEY (ntid, ord)) WITHOUT ROWID;"
        "CREATE UNIQUE INDEX idx_fields_name_ntid ON fields (name, ntid);");
    for (const NoteType& type : types) {
      detail::Insert(db, "INSERT INTO notetypes VALUES (?1, ?2, 0, 0, x'')",
                     {std::to_string(type.id), type.name});
      for (std::size_t f = 0; f < type.fields.size(); ++f)
        detail::Insert(db, "INSERT INTO fields VALUES (?1, ?2, ?3, x'')",
                       {std::to_string(type.id), std::to_string(f), type.fields[f]});
    }
  }
  for (std::size_t n = 0; n < notes.size(); ++n) {
    std::string fields;
    for (std::size_t f = 0; f < notes[n].fields.size(); ++f) fields += (f ? "\x1F" : "") + notes[n].fields[f];
    detail::Insert(
        db, "INSERT INTO notes VALUES (?1, ?2, ?3, 0, 0, '', ?4, '', 0, 0, '')",
        {std::to_string(1000 + n), "guid" + std::to_string(n), std::to_string(notes[n].type), fields});
  }
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::string file(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
  sqlite3_free(bytes);
  sqlite3_close(db);
  return file;
}

inline std::string Zstd(std::string_view data) {
  std::string packed(ZSTD_compressBound(data.size()), '\0');
  const std::size_t size = ZSTD_compress(packed.data(), packed.size(), data.data(), data.size(), 3);
  if (ZSTD_isError(size)) throw std::runtime_error("zstd failed");
  packed.resize(size);
  return packed;
}

// Writes a zip archive with these members (name, bytes), deflated.
inline void WriteZip(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& members) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("zip_open failed");
  for (const auto& [name, bytes] : members) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      throw std::runtime_error("zip_file_add failed");
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    throw std::runtime_error("zip_close failed");
  }
}

// A package as Anki 2.1.50 and later writes it: the real collection zstd-compressed, beside
// the stand-in for older versions that holds one note asking for an update.
inline void WriteCurrentPackage(const std::string& path, const std::vector<NoteType>& types,
                                const std::vector<Note>& notes) {
  const std::vector<NoteType> standInType = {{1, "Basic", {"Front", "Back"}}};
  WriteZip(
      path,
      {{"collection.anki2",
        Collection(
            Schema::kLegacy, standInType,
            {{1,
              {"Please update to the latest Anki version, then import the .colpkg/.apkg file again.", ""}}})},
       {"collection.anki21b", Zstd(Collection(Schema::kCurrent, types, notes))},
       {"media", Zstd("")}});
}

}  // namespace anki_deck
