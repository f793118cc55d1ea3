#!/usr/bin/env bash
# Builds the tests with address and undefined-behaviour sanitizers and runs the fast unit tests.
# The whole-game and golden-image suites stay in the ci pass; they are too slow under ASan.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan --target ravozi_tests -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy RAVOZI_CONTENT="$PWD/content"
./build/asan/ravozi_tests --gtest_filter='-E2E*:Golden*:*Slow*' --gtest_brief=1
