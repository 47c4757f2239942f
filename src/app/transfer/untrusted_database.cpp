#include "app/transfer/untrusted_database.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace app {

namespace {

// Work one query may do, counted in SQLite's virtual machine steps: far more than reading a
// large collection needs, and a stop for anything a crafted file makes endless.
constexpr int kProgressStep = 1000;
constexpr int kMaxProgressSteps = 50000;
// Bytes of one text or blob; a collection's largest text is its note types' description.
constexpr int kMaxLength = 64 * 1024 * 1024;

int StopWhenExhausted(void* steps) {
  int& count = *static_cast<int*>(steps);
  return ++count > kMaxProgressSteps ? 1 : 0;
}

// Collations the file's schema names but this program does not have (Anki's "unicase")
// compare as bytes; only the order of an index on them is at stake, never a reading.
int CompareBytes(void*, int leftLength, const void* left, int rightLength, const void* right) {
  const int common = leftLength < rightLength ? leftLength : rightLength;
  if (const int order = std::memcmp(left, right, static_cast<std::size_t>(common)); order != 0) return order;
  return leftLength - rightLength;
}

void ProvideCollation(void*, sqlite3* db, int, const char* name) {
  sqlite3_create_collation(db, name, SQLITE_UTF8, nullptr, CompareBytes);
}

bool Configure(sqlite3* db) {
  const int off[][2] = {{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
                        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
                        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
                        {SQLITE_DBCONFIG_DEFENSIVE, 1}};
  for (const auto& [option, value] : off)
    if (sqlite3_db_config(db, option, value, nullptr) != SQLITE_OK) return false;
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxLength);
  sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 100);
  sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 200);
  sqlite3_collation_needed(db, nullptr, ProvideCollation);
  return sqlite3_exec(db, "PRAGMA cell_size_check = ON; PRAGMA query_only = ON; PRAGMA temp_store = MEMORY;",
                      nullptr, nullptr, nullptr) == SQLITE_OK;
}

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

}  // namespace

std::int64_t UntrustedDatabase::Row::Integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string UntrustedDatabase::Row::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  const int length = sqlite3_column_bytes(statement_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)) : "";
}

UntrustedDatabase::UntrustedDatabase(std::string bytes) : bytes_(std::move(bytes)) {
  // A file in write-ahead mode says so in its header; its pages alone are the database here.
  if (bytes_.size() >= 20 && (bytes_[18] == 2 || bytes_[19] == 2)) bytes_[18] = bytes_[19] = 1;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK ||
      !Configure(db) ||
      sqlite3_deserialize(db, "main", reinterpret_cast<unsigned char*>(bytes_.data()),
                          static_cast<sqlite3_int64>(bytes_.size()),
                          static_cast<sqlite3_int64>(bytes_.size()),
                          SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  db_ = db;
}

UntrustedDatabase::~UntrustedDatabase() { sqlite3_close(db_); }

bool UntrustedDatabase::Query(const char* sql, const std::function<void(const Row&)>& each) {
  if (!db_) return false;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
  const std::unique_ptr<sqlite3_stmt, Finalizer> statement(raw);
  int steps = 0;
  sqlite3_progress_handler(db_, kProgressStep, StopWhenExhausted, &steps);
  int result = SQLITE_ROW;
  while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) each(Row(statement.get()));
  sqlite3_progress_handler(db_, 0, nullptr, nullptr);
  return result == SQLITE_DONE;
}

std::optional<std::vector<std::string>> UntrustedDatabase::Tables() {
  std::vector<std::string> names;
  if (!Query("SELECT name FROM sqlite_schema WHERE type = 'table'",
             [&](const Row& row) { names.push_back(row.Text(0)); }))
    return std::nullopt;
  return names;
}

}  // namespace app
