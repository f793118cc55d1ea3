#!/usr/bin/env bash
# The one sanitizer build (asan preset: clang with address and undefined-behaviour sanitizers,
# warnings are errors, the libraries instrumented for libFuzzer as well) builds the game, the tools,
# the tests and every fuzz target in one go, then runs the whole test suite under the sanitizers.
# scripts/fuzz-smoke.sh runs the fuzz targets of this build. Arguments go to ctest, e.g.
#   scripts/sanitizer-pass.sh -E 'E2E|Golden|Slow'   (the quick unit pass)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
echo "sanitizer-pass: built at $(date +%T), running the tests"
source scripts/asan-env.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy RAVOZI_CONTENT="$PWD/content"
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300 "$@"
