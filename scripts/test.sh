#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: unit and end-to-end tests on
# an optimised build with warnings as errors, a short fuzzing run of the save
# decoder, then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" -L unit
# An end-to-end test spends nearly all its time waiting, for the game's next
# frame or for a terminal's timer, not computing: three at a time a core keep
# the cores busy without starving any of them.
ctest --test-dir build --output-on-failure -j "$((jobs * 3))" -L e2e

if [ -x fuzz/run.sh ]; then fuzz/run.sh; fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_WERROR=ON -DTARNWICK_SANITIZE=ON \
      -DTARNWICK_E2E=OFF -DTARNWICK_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit
