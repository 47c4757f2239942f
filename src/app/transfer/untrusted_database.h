// An SQLite database from outside (a deck someone sent), opened in memory, read-only and
// with SQLite's settings for files that may have been crafted: its schema can run nothing,
// damage is found instead of followed, and every query's work is bounded.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace app {

class UntrustedDatabase {
 public:
  // A statement's current row.
  class Row {
   public:
    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;

   private:
    sqlite3_stmt* statement_;
  };

  // Takes the database file's bytes. A file that cannot be opened fails every query.
  explicit UntrustedDatabase(std::string bytes);
  ~UntrustedDatabase();
  UntrustedDatabase(const UntrustedDatabase&) = delete;
  UntrustedDatabase& operator=(const UntrustedDatabase&) = delete;

  // Calls each for every row of the query; false when the query failed (a damaged or
  // unexpected database) or went beyond its bound of work.
  bool Query(const char* sql, const std::function<void(const Row&)>& each);
  // The names of the schema's tables; nothing when the schema cannot be read.
  std::optional<std::vector<std::string>> Tables();

 private:
  std::string bytes_;  // the database's pages, which SQLite reads in place
  sqlite3* db_ = nullptr;
};

}  // namespace app
