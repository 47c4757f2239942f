#!/bin/sh
# Builds the learning-set loader fuzzer with clang (libFuzzer, AddressSanitizer, UBSan) in its
# own build directory and runs it for a bounded time (default 60 s) over the seed corpus.
# Usage: tests/fuzz/run_fuzz.sh [seconds]   (build directory: $MEMO_FUZZ_BUILD or build-fuzz)
set -e
here="$(CDPATH='' cd -- "$(dirname -- "$0")/../.." && pwd)"
build="${MEMO_FUZZ_BUILD:-$here/build-fuzz}"
seconds="${1:-60}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ not found: fuzzing skipped"
  exit 0
fi
CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEMO_SANITIZE=ON -DMEMO_WERROR=ON \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DMEMO_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target load_fuzz
ctest --test-dir "$build" -R '^load_fuzz$' --output-on-failure
