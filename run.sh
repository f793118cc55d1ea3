#!/usr/bin/env bash
# Installs what is missing, builds the release game and plays it.
# Without a display it plays story mission 1 offscreen with the autoplayer and writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target ravozi
game=./build/release/ravozi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$PWD/build/release/screenshot.png"
  echo "run.sh: no display found; playing offscreen with the autoplayer"
  "$game" --offscreen --autoplay --mission 1 --seconds 15 --screenshot "$shot" "$@"
  echo "run.sh: screenshot written to $shot"
else
  exec "$game" "$@"
fi
