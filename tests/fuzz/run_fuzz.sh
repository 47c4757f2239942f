#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in their own build
# directory and runs them one after another over their seeds, for a bounded time in all
# (default 60 s, shared equally).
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
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target fuzzers
ctest --test-dir "$build" -L '^fuzz$' --output-on-failure
