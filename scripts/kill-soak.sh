#!/usr/bin/env bash
# Kills the game with SIGKILL during and after its start-up save, again and again, and checks after
# every kill that the preference store is intact, that the game boots again, and that no progress
# was lost. Each round starts from a saved game of an older version (an update), so every boot
# migrates and rewrites the save; the kill lands at a random moment of that boot, before, inside or
# after the write.
#
#   scripts/kill-soak.sh [--count N] [--binary PATH] [--seed N]
#
# Defaults: 1000 kills, build/release/ravozi (else build/ci/ravozi), seed 1. Needs python3 for the
# store check. Prints one line of figures at the end and exits non-zero when any round went wrong.
set -euo pipefail
cd "$(dirname "$0")/.."

count=1000
binary=""
seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --count) count="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    *) echo "usage: scripts/kill-soak.sh [--count N] [--binary PATH] [--seed N]" >&2; exit 2 ;;
  esac
done
if [ -z "$binary" ]; then
  for candidate in build/release/ravozi build/ci/ravozi; do
    if [ -x "$candidate" ]; then binary="$candidate"; break; fi
  done
fi
if [ -z "$binary" ] || [ ! -x "$binary" ]; then
  echo "kill-soak: no game binary; build one (cmake --build --preset release) or pass --binary" >&2
  exit 2
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export RAVOZI_CONTENT="${RAVOZI_CONTENT:-$PWD/content}"

work=$(mktemp -d "${TMPDIR:-/tmp}/ravozi-kill-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
seedDir="$work/seed"
data="$work/data"

# Reads the store the way a damaged file would show: integrity, then the saved progress.
# Prints "ok old", "ok new" (migrated), or "corrupt <why>" / "lost <why>".
check_store() {
  python3 - "$1" <<'PY'
import sqlite3, sys
path = sys.argv[1]
try:
    db = sqlite3.connect(path)
    integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
    if integrity != "ok":
        print("corrupt", integrity); sys.exit()
    row = db.execute("SELECT value FROM prefs WHERE key = 'Save'").fetchone()
except sqlite3.Error as e:
    print("corrupt", e); sys.exit()
if row is None:
    print("lost no Save row"); sys.exit()
text = row[0]
for needed in ("Cash 12345\r\n", "UnlockedMissions 4\r\n", "Highscore 1830\r\n"):
    if needed not in text:
        print("lost", needed.strip()); sys.exit()
print("ok", "old" if "VersionNumber 0.9.0\r\n" in text else "new")
PY
}

# The seed: a store holding progress saved by an older version (and the navigation cache, so the
# rounds spend their time on the boot and its save, not on building the city's mesh).
mkdir -p "$seedDir"
"$binary" --headless --frames 20 --data-dir "$seedDir" --cloud-dir "$seedDir/cloud" > /dev/null 2>&1
python3 - "$seedDir/preferences.sqlite" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
text = db.execute("SELECT value FROM prefs WHERE key = 'Save'").fetchone()[0]
replace = {"VersionNumber": "0.9.0", "Cash": "12345", "UnlockedMissions": "4", "Highscore": "1830"}
lines = []
for line in text.split("\r\n"):
    key = line.split(" ", 1)[0]
    lines.append(key + " " + replace[key] if key in replace else line)
db.execute("UPDATE prefs SET value = ? WHERE key = 'Save'", ("\r\n".join(lines),))
db.execute("DELETE FROM prefs WHERE key = 'SaveBackup'")
db.commit()
db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
db.close()
PY
[ "$(check_store "$seedDir/preferences.sqlite")" = "ok old" ] || { echo "kill-soak: the seed store is not as expected" >&2; exit 1; }
# The cloud copy the seed run uploaded holds the progress from before the edit; left in place it
# is the newer copy and rightly wins the merge at sign-in. Every round starts with no cloud copy.
rm -rf "$seedDir/cloud"

# How long one boot takes here: the kills are spread over it (and a little past it).
start=$(date +%s%N)
cp -r "$seedDir" "$data"
"$binary" --headless --frames 20 --data-dir "$data" --cloud-dir "$data/cloud" > /dev/null 2>&1
bootMs=$(( ( $(date +%s%N) - start ) / 1000000 ))
windowMs=$(( bootMs + bootMs / 4 + 1 ))

RANDOM=$seed
corrupt=0 lost=0 bootFailed=0 beforeSave=0 afterSave=0 exitedFirst=0
for ((round = 1; round <= count; round++)); do
  rm -rf "$data"/preferences.sqlite* "$data/cloud"
  cp "$seedDir/preferences.sqlite" "$data/preferences.sqlite"
  delayMs=$(( (RANDOM * 32768 + RANDOM) % windowMs ))
  "$binary" --headless --frames 20 --data-dir "$data" --cloud-dir "$data/cloud" > /dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((delayMs / 1000)) $((delayMs % 1000)))"
  if kill -KILL "$pid" 2> /dev/null; then :; else exitedFirst=$((exitedFirst + 1)); fi
  wait "$pid" 2> /dev/null || true

  state=$(check_store "$data/preferences.sqlite")
  case "$state" in
    "ok old") beforeSave=$((beforeSave + 1)) ;;
    "ok new") afterSave=$((afterSave + 1)) ;;
    corrupt*) corrupt=$((corrupt + 1)); echo "kill-soak: round $round (kill at ${delayMs} ms): $state" ;;
    *) lost=$((lost + 1)); echo "kill-soak: round $round (kill at ${delayMs} ms): $state" ;;
  esac
  # The next start must boot cleanly (the lock of the killed game is gone with it) and save.
  if ! out=$("$binary" --headless --frames 20 --data-dir "$data" --cloud-dir "$data/cloud" 2> /dev/null) || [[ "$out" != *" saved=yes "* ]]; then
    bootFailed=$((bootFailed + 1))
    echo "kill-soak: round $round (kill at ${delayMs} ms): the next boot failed: $out"
  elif [ "$(check_store "$data/preferences.sqlite")" != "ok new" ]; then
    lost=$((lost + 1))
    echo "kill-soak: round $round (kill at ${delayMs} ms): progress lost after the next boot"
  fi
  if (( round % 100 == 0 )); then echo "kill-soak: $round of $count rounds"; fi
done

echo "kill-soak: kills=$count window=${windowMs}ms killed-before-save-landed=$beforeSave killed-after-save-landed=$afterSave" \
     "exited-before-kill=$exitedFirst corrupt=$corrupt lost=$lost boot-failures=$bootFailed"
[ $((corrupt + lost + bootFailed)) -eq 0 ]
