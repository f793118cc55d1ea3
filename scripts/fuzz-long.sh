#!/usr/bin/env bash
# Fuzzes for longer than the smoke run in ./test.sh: every target (or those named) for the given
# time each, from its seed corpus, with a fresh random seed. Each crash, leak or time-out leaves its
# input in build/asan/findings/<target>/; copy it into tests/fuzz/corpus/<target>/, add a
# regression test that loads it, and fix the reader.
#   scripts/fuzz-long.sh [-t SECONDS] [target ...]      (default 600 s each, all targets)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=600
if [ "${1:-}" = "-t" ]; then seconds=$2; shift 2; fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --preset asan >/dev/null
cmake --build --preset asan --target "${targets[@]}" -j "$(nproc)"
export RAVOZI_CONTENT="$PWD/content"
failed=()
for name in "${targets[@]}"; do
  findings="build/asan/findings/$name"
  work="build/asan/work/$name"
  mkdir -p "$findings" "$work"
  [ -d "tests/fuzz/corpus/$name" ] && cp -r "tests/fuzz/corpus/$name"/. "$work"/
  echo "fuzz-long: $name for ${seconds}s"
  if ! ./build/asan/"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$findings/" -print_final_stats=1 "$work" >"$findings/log.txt" 2>&1; then
    failed+=("$name")
    echo "fuzz-long: $name found a fault; see $findings/" >&2
  fi
  grep -E "^(stat::number_of_executed_units|Done)" "$findings/log.txt" | sed "s/^/fuzz-long: $name: /" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz-long: faults in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz-long: every target ran ${seconds}s clean"
