#!/usr/bin/env bash
# Proves every shader the game compiles is valid GLSL 3.30 (desktop) and GLSL ES 3.00 (phones):
# the game runs a mission offscreen with RAVOZI_SHADER_DUMP set, which writes each shader it
# compiles in both forms, and glslangValidator checks every file.
#   scripts/check-shaders.sh [build folder]   (default build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
dump=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$dump" "$data"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy RAVOZI_SHADER_DUMP="$dump" \
  "$build/ravozi" --offscreen --size 320x180 --data-dir "$data" --mission 1 --frames 30 >"$dump.out" 2>&1 || {
  cat "$dump.out" >&2
  echo "check-shaders: the game did not run" >&2
  exit 1
}
rm -f "$dump.out"
shopt -s nullglob
files=("$dump"/*.vert "$dump"/*.frag)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-shaders: the game compiled no shader" >&2
  exit 1
fi
failed=0
for file in "${files[@]}"; do
  if ! out=$(glslangValidator "$file" 2>&1); then
    echo "check-shaders: $(basename "$file") is not valid:" >&2
    echo "$out" >&2
    failed=1
  fi
done
es=$(ls "$dump"/*.es.* | wc -l)
gl=$(ls "$dump"/*.gl.* | wc -l)
if [ $failed -ne 0 ]; then exit 1; fi
echo "check-shaders: $gl desktop and $es ES shaders valid"
