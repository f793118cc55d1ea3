#!/usr/bin/env bash
# Runs every libFuzzer target of the sanitizer build (asan preset) on its seed corpus for a fixed
# number of inputs from a fixed seed, so the smoke run in ./test.sh gives the same answer every time. Longer,
# open-ended fuzzing is for scripts/fuzz-long.sh; whatever it finds becomes a corpus file here.
# The targets run side by side, one per core (FUZZ_JOBS), each into a log of its own that is
# printed when it ends; a target that fails leaves its input in build/asan/fuzz-smoke/.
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
jobs=${FUZZ_JOBS:-$(nproc)}
cmake --preset asan >/dev/null
cmake --build --preset asan --target ravozi_fuzz_targets -j "$(nproc)"
export RAVOZI_CONTENT="$PWD/content"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
artifacts=build/asan/fuzz-smoke
mkdir -p "$artifacts"

smoke() {
  local name=$1 work status=0
  work=$(mktemp -d)
  [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name"/. "$work"/
  ./build/asan/"$name" -seed="$seed" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$name-" "$work" >"$logs/$name.txt" 2>&1 || status=$?
  rm -rf "$work"
  { echo "fuzz-smoke: $name, $runs inputs from seed $seed"; cat "$logs/$name.txt"; } |
    flock "$logs" cat
  echo "$status" >"$logs/$name.status"
}

running=0
for source in "${targets[@]}"; do
  name=$(basename "$source" .cpp)
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  smoke "$name" &
  running=$((running + 1))
done
wait
failed=()
for source in "${targets[@]}"; do
  name=$(basename "$source" .cpp)
  [ "$(cat "$logs/$name.status" 2>/dev/null)" = 0 ] || failed+=("$name")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz-smoke: failed: ${failed[*]} (inputs in $artifacts/)" >&2
  exit 1
fi
echo "fuzz-smoke: ${#targets[@]} targets clean"
