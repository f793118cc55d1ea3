#!/usr/bin/env bash
# The one sanitizer build (asan preset: clang with address and undefined-behaviour sanitizers,
# warnings are errors, the libraries instrumented for libFuzzer as well) builds the game, the tools,
# the tests and every fuzz target in one go, then runs every test under the sanitizers.
# scripts/fuzz-smoke.sh runs the fuzz targets of this build.
#   scripts/sanitizer-pass.sh [--unit]   (--unit: the unit tests only, not the whole-game ones)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
echo "sanitizer-pass: built at $(date +%T), running the tests"
source scripts/asan-env.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy RAVOZI_CONTENT="$PWD/content"
export RAVOZI_GAME_BINARY="$PWD/build/asan/ravozi"

# The unit tests run inside a few test processes (one shard per core), not one process each as
# under ctest: a sanitized test program takes a fifth of a second to start, longer than most unit
# tests take to run. The whole-game, golden-picture and slow tests go through ctest below.
whole='E2E*:Golden*:*Slow*'
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for ((shard = 0; shard < jobs; shard++)); do
  GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard \
    ./build/asan/ravozi_tests --gtest_filter="-$whole" --gtest_brief=1 >"$logs/$shard.txt" 2>&1 &
  pids+=($!)
done
failed=0
for ((shard = 0; shard < jobs; shard++)); do
  if ! wait "${pids[$shard]}"; then
    cat "$logs/$shard.txt"
    echo "sanitizer-pass: unit test shard $shard of $jobs failed" >&2
    failed=1
  fi
done
((failed == 0)) || exit 1
grep -h "PASSED" "$logs"/*.txt | sed 's/^/sanitizer-pass: unit tests /'
[[ ${1:-} == --unit ]] && exit 0

# The rest one process each, with ctest's time limit; the golden pictures go without the leak
# check (asan-env.sh says why).
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300 \
  -R '^E2E|Slow|^LayerCheck$|^CompositionCheck$' -E '^Golden'
ASAN_OPTIONS=$ASAN_OPTIONS_DRAWN \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300 -R '^Golden'
