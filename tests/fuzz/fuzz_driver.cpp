// libFuzzer program of the one target named by MEMO_FUZZ_TARGET; a broken invariant aborts,
// so that libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "exercises.h"
#include "support/harness.h"

namespace {

fuzzing::Exercise TargetExercise() {
  for (const fuzzing::Target& target : fuzzing::kTargets)
    if (std::string_view(target.name) == MEMO_FUZZ_TARGET) return target.exercise;
  std::abort();
}

// One scratch directory for the whole run, so that nothing lands in the build directory.
void EnterScratchDirectory() { static const harness::ScopedTempDir scratch; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::Exercise exercise = TargetExercise();
  EnterScratchDirectory();
  const std::string broken = exercise(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "broken invariant: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
