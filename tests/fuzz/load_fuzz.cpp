// libFuzzer target: arbitrary bytes as a learning-set file, loaded and then used.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "load_exercise.h"
#include "support/harness.h"

namespace {

// One scratch directory for the whole run; each input overwrites the files of the last.
void EnterScratchDirectory() { static const harness::ScopedTempDir scratch; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnterScratchDirectory();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string broken = fuzzing::Exercise(bytes, size % 2 == 0);
  if (!broken.empty()) {
    std::fprintf(stderr, "broken invariant %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
