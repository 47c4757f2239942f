// Replays each fuzz target's seed corpus in every build, with the normal compiler.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "exercises.h"
#include "support/harness.h"

namespace fuzzing {
// Test names and messages show the target by its name.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzzing

namespace {

class CorpusReplay : public testing::TestWithParam<fuzzing::Target> {};

TEST_P(CorpusReplay, EverySeedKeepsTheInvariants) {
  const std::filesystem::path folder = std::filesystem::path(MEMO_FUZZ_CORPUS) / GetParam().name;
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const harness::ScopedTempDir scratch;
    EXPECT_EQ(GetParam().exercise(bytes), "") << entry.path().filename();
    ++seeds;
  }
  EXPECT_GE(seeds, 3);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, testing::ValuesIn(fuzzing::kTargets),
                         [](const testing::TestParamInfo<fuzzing::Target>& target) {
                           return std::string(target.param.name);
                         });

}  // namespace
