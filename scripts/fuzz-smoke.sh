#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitizer build (asan preset) on its seed corpus for a fixed
# number of inputs from a fixed seed, so the smoke run in ./test.sh gives the same answer every time. Longer,
# open-ended fuzzing is for scripts/fuzz-long.sh; whatever it finds becomes a corpus file here.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=(tests/fuzz/*.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz-smoke: no fuzz targets"
  exit 0
fi
runs=${FUZZ_RUNS:-20000}
seed=${FUZZ_SEED:-1}
cmake --preset asan >/dev/null
cmake --build --preset asan --target ravozi_fuzz_targets -j "$(nproc)"
export RAVOZI_CONTENT="$PWD/content"
for source in "${targets[@]}"; do
  name=$(basename "$source" .cpp)
  corpus="tests/fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz-smoke: $name, $runs inputs from seed $seed"
  ./build/asan/"$name" -seed="$seed" -runs="$runs" -timeout=10 -rss_limit_mb=2048 "$work"
  rm -rf "$work"
done
