#!/usr/bin/env bash
# Builds every libFuzzer target and runs each for a short, bounded time on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
targets=(tests/fuzz/*.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz-smoke: no fuzz targets"
  exit 0
fi
seconds_each=${FUZZ_SECONDS:-$(( 60 / ${#targets[@]} ))}
cmake --preset fuzz >/dev/null
for source in "${targets[@]}"; do
  name=$(basename "$source" .cpp)
  cmake --build --preset fuzz --target "$name" -j "$(nproc)"
  corpus="tests/fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzz-smoke: $name for ${seconds_each}s"
  ./build/fuzz/"$name" -max_total_time="$seconds_each" -timeout=10 -rss_limit_mb=2048 "$work"
  rm -rf "$work"
done
