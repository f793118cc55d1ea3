#!/usr/bin/env bash
# Checks the game installs and ships like a Linux game: the desktop entry and the AppStream
# metainfo validate, the .deb builds from the given build folder, unpacks into a clean folder
# (dpkg -x, no root, nothing installed system-wide) and the unpacked game runs with no content
# flag, finding its content beside its own binary.
#   scripts/check-package.sh [build folder]   (default build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

desktop-file-validate packaging/org.ravozi.Ravozi.desktop
appstreamcli validate --no-net --explain "$build/packaging/org.ravozi.Ravozi.metainfo.xml" >"$work/appstream.txt" 2>&1 || {
  cat "$work/appstream.txt" >&2
  echo "check-package: the metainfo does not validate" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.txt" 2>&1) || {
  cat "$work/cpack.txt" >&2
  echo "check-package: cpack failed" >&2
  exit 1
}
deb=$(ls "$work"/package/*.deb)
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends" | sed 's/^ */check-package: /'
dpkg -x "$deb" "$work/root"
for f in usr/bin/ravozi usr/share/applications/org.ravozi.Ravozi.desktop \
         usr/share/metainfo/org.ravozi.Ravozi.metainfo.xml \
         usr/share/icons/hicolor/256x256/apps/org.ravozi.Ravozi.png \
         usr/share/ravozi/content/Data/Globals.txt; do
  [ -e "$work/root/$f" ] || { echo "check-package: the package lacks $f" >&2; exit 1; }
done
mkdir -p "$work/data"
# No RAVOZI_CONTENT, no --content: the unpacked game must find share/ravozi on its own.
out=$(env -u RAVOZI_CONTENT SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$work/root/usr/bin/ravozi" --headless --frames 60 --data-dir "$work/data" --log "$work/run.log" 2>&1) || {
  echo "$out" >&2
  echo "check-package: the unpacked game failed" >&2
  exit 1
}
echo "$out" | grep "^ravozi: " | sed 's/^/check-package: /'
# ... and it must have read the unpacked content, not the source tree this build came from.
want="content from $work/root/usr/share/ravozi/content, $work/root/usr/share/ravozi/generated"
grep -qF "$want" "$work/run.log" || {
  grep -F "content from" "$work/run.log" >&2 || true
  echo "check-package: the unpacked game did not read its own content" >&2
  exit 1
}
echo "check-package: $(basename "$deb") ($(du -h "$deb" | cut -f1)) installs and runs"
