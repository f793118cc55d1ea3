#!/usr/bin/env bash
# Installs what is missing, builds the one tree CI needs (the asan preset: clang with ASan and
# UBSan, warnings are errors, the fuzz targets included), runs every test under the sanitizers,
# checks the shaders and the package with its game, and runs bounded fuzz smoke runs. The ci preset
# (gcc) stays the everyday build.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)

# Each stage header carries the time taken so far, so a slow stage shows in any CI log.
stage() {
  echo "== $1 (at $((SECONDS / 60))m$((SECONDS % 60))s, $(date +%T))"
}

stage "layers"
./scripts/check-layers.sh
./scripts/check-composition.sh

stage "build (asan: game, tools, tests and fuzz targets)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

stage "clang-tidy (the sources this branch changes)"
TIDY_BUILD=build/asan ./scripts/tidy-changed.sh

stage "tests (asan: every test under the sanitizers; unit tests sharded, the rest through ctest)"
./scripts/sanitizer-pass.sh

source scripts/asan-env.sh
stage "shaders (GLSL 3.30 and GLSL ES 3.00)"
ASAN_OPTIONS=$ASAN_OPTIONS_DRAWN ./scripts/check-shaders.sh build/asan

stage "package (desktop entry, metainfo, .deb)"
./scripts/check-package.sh build/asan

stage "fuzz smoke runs (asan)"
./scripts/fuzz-smoke.sh

echo "test.sh: all stages passed in $((SECONDS / 60))m$((SECONDS % 60))s"
