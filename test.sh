#!/usr/bin/env bash
# Installs what is missing, builds the ci preset and runs every test, then builds the one
# sanitizer tree (clang, ASan and UBSan, fuzz targets included) for a short unit pass and bounded
# fuzz smoke runs.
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

stage "build (ci)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"

stage "clang-tidy (the sources this branch changes)"
./scripts/tidy-changed.sh

stage "tests (ci)"
ctest --test-dir build/ci --output-on-failure -j "$jobs" --timeout 300

stage "shaders (GLSL 3.30 and GLSL ES 3.00)"
./scripts/check-shaders.sh build/ci

stage "package (desktop entry, metainfo, .deb)"
./scripts/check-package.sh build/ci

stage "sanitizer pass (asan: unit tests and fuzz targets)"
./scripts/sanitizer-pass.sh

stage "fuzz smoke runs (asan)"
./scripts/fuzz-smoke.sh

echo "test.sh: all stages passed in $((SECONDS / 60))m$((SECONDS % 60))s"
