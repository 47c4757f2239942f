// The terminal writer's fuzz target on inputs from a fixed seed, for every terminal it knows:
// a differential test of the writer against libvterm in every build, not only under clang.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "exercises.h"

namespace {

TEST(WriterAgainstEmulator, RandomScreensLookAsWanted) {
  constexpr int kTerminals = 9;  // as many as the target chooses from
  std::mt19937 random(14);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int terminal = 0; terminal < kTerminals; ++terminal) {
    for (int screens = 0; screens < 12; ++screens) {
      std::string input = {static_cast<char>(terminal), static_cast<char>(screens)};
      for (int i = 0; i < 1500; ++i) input += static_cast<char>(byte(random));
      EXPECT_EQ(fuzzing::ExerciseTerminalWriter(input), "")
          << "terminal " << terminal << ", screen " << screens;
    }
  }
}

}  // namespace
