#!/usr/bin/env bash
# Installs what is missing, builds the ci preset and runs every test, then builds the one
# sanitizer tree (clang, ASan and UBSan, fuzz targets included) for a short unit pass and bounded
# fuzz smoke runs.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)

echo "== layers"
./scripts/check-layers.sh
./scripts/check-composition.sh

echo "== build (ci)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"

echo "== clang-tidy (the sources this branch changes)"
./scripts/tidy-changed.sh

echo "== tests (ci)"
ctest --test-dir build/ci --output-on-failure -j "$jobs" --timeout 300

echo "== shaders (GLSL 3.30 and GLSL ES 3.00)"
./scripts/check-shaders.sh build/ci

echo "== package (desktop entry, metainfo, .deb)"
./scripts/check-package.sh build/ci

echo "== sanitizer pass (asan: unit tests and fuzz targets)"
./scripts/sanitizer-pass.sh

echo "== fuzz smoke runs (asan)"
./scripts/fuzz-smoke.sh

echo "test.sh: all stages passed"
