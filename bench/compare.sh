#!/usr/bin/env bash
# Builds the release preset and runs every comparison program in bench/compare/, each of which
# measures one figure of the game against its raw reference in the same run and prints a ratio.
# Usage: bench/compare.sh [name ...]   (names without the compare_ prefix; default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
shopt -s nullglob
names=()
if [ $# -gt 0 ]; then
  names=("$@")
else
  for source in bench/compare/compare_*.cpp; do
    base=$(basename "$source" .cpp)
    names+=("${base#compare_}")
  done
fi
if [ ${#names[@]} -eq 0 ]; then
  echo "compare: no comparison programs in bench/compare/"
  exit 0
fi
for name in "${names[@]}"; do
  cmake --build --preset release --target "compare_$name" >/dev/null
done
export RAVOZI_CONTENT="$PWD/content"
for name in "${names[@]}"; do
  echo "== compare_$name"
  ./build/release/"compare_$name"
done
