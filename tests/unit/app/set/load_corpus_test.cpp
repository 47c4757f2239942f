// Replays the fuzzer's seed corpus in every build: each file is loaded and the set used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../../fuzz/load_exercise.h"
#include "support/harness.h"

TEST(LoadCorpus, EveryFileLoadsAndTheFormsStaySafe) {
  const std::filesystem::path corpus = std::filesystem::path(__FILE__).parent_path() / "../../../fuzz/corpus";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const bool colour : {true, false}) {
      // A fresh directory for each run keeps files written by the colour run, or for an earlier
      // corpus file, out of the next one.
      harness::ScopedTempDir dir;
      EXPECT_EQ(fuzzing::Exercise(bytes, colour), "")
          << entry.path().filename() << (colour ? " colour" : " mono");
    }
    ++files;
  }
  // With an empty corpus directory the loop checks nothing and the test would pass, hence the
  // lower limit.
  EXPECT_GE(files, 8);
}
