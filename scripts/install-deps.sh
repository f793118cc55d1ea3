#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds and tests with. Safe to run again: it only
# installs what is missing, and says what that is.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  libbullet-dev librecast-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libstb-dev libimgui-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev clang-tidy clang-format
  libgl1-mesa-dri libegl1 libegl-mesa0 libgles2
  glslang-tools desktop-file-utils appstream dpkg-dev
  # the screenshots of a player who owns a vehicle set its preference with the command-line client
  sqlite3
  # profiling the headless and drawn frame (README's benchmark section)
  linux-perf
  # the sanitizer build links with lld, which links a sanitized program in a fraction of ld's time
  lld
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install packages" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "install-deps: done"
