/*
 * Checks the file name rules and the directory queries. CheckFileName works in place: it removes
 * blanks first, then empties the string if the rest is not acceptable, so callers must test for an
 * empty result. The queries run against real files in a temporary directory, ignore case and
 * accept wildcards for existence.
 */
#include "screen/filenames.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp437.h"
#include "support/harness.h"

using namespace screen;
using namespace platform::literals;

// With a dot the limit is 12 characters in all and three after the dot; without one it is eight.
TEST(CheckFileName, AcceptsDosNamesWithoutBlanksAndRefusesTheRest) {
  struct Case {
    std::string name;
    std::string result;
  } cases[] = {
      {"lern 1.lrn", "lern1.lrn"},
      {"TEST.LRN", "TEST.LRN"},
      {"  kurs 1 .LRN ", "kurs1.LRN"},
      {"ABCDEFGH", "ABCDEFGH"},
      {"Ab-_9.X", "Ab-_9.X"},
      {"ABCDEFGHIJ.X", "ABCDEFGHIJ.X"},  // with a dot the name part may be longer
      {"A.", "A."},
      {"", ""},
      {"    ", ""},
      {"TEST.LRNX", ""},
      {"ABCDEFGHI", ""},
      {"A.B.C", ""},
      {"A.B.LRN", ""},
      {"ÄRGER.LRN"_cp, ""},
      {".LRN", ""},
      {"ABCDEFGHIJK.X", ""},  // 13 characters
      {"C:TEST.LRN", ""},
      {"A*.LRN", ""},
      {"SUB\\A.LRN", ""},
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    CheckFileName(name);
    EXPECT_EQ(name, c.result) << '"' << c.name << '"';
  }
}

TEST(FileQueries, ExistsAndSizeThroughTheDirectorySearch) {
  harness::ScopedTempDir dir;
  dir.WriteFile("kurs.lrn", std::string(956, 'x'));
  dir.WriteFile("EMPTY.LRN", "");
  std::filesystem::create_directory(dir.Path() + "/SUB");

  EXPECT_TRUE(FileExists("KURS.LRN"));
  EXPECT_TRUE(FileExists("*.LRN"));
  EXPECT_TRUE(FileExists("SUB"));  // directories count too
  EXPECT_FALSE(FileExists("MISSING.LRN"));
  EXPECT_FALSE(FileExists("*.HTM"));
  EXPECT_FALSE(FileExists(""));

  EXPECT_EQ(FileSize("Kurs.Lrn"), 956u);
  EXPECT_EQ(FileSize("EMPTY.LRN"), 0u);
  // A missing file gives 0 just like an empty one; only FileExists tells them apart.
  EXPECT_EQ(FileSize("MISSING.LRN"), 0u);
}
