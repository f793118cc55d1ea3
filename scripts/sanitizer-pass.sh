#!/usr/bin/env bash
# The one sanitizer build (asan preset: clang with address and undefined-behaviour sanitizers,
# the libraries instrumented for libFuzzer as well): builds the tests and every fuzz target in one
# go, then runs the fast unit tests. The whole-game and golden-image suites stay in the ci pass;
# they are too slow under ASan. scripts/fuzz-smoke.sh runs the fuzz targets of this build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan --target ravozi_tests ravozi_fuzz_targets -j "$(nproc)"
echo "sanitizer-pass: built at $(date +%T), running the unit tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy RAVOZI_CONTENT="$PWD/content"
./build/asan/ravozi_tests --gtest_filter='-E2E*:Golden*:*Slow*' --gtest_brief=1
