#!/usr/bin/env bash
# Plays the story campaign in order from a fresh save with the autoplayer, the way a player goes
# through it: each mission once the save has it unlocked, again after a failure (a new attempt
# plays differently: it gets its own seed), and on to the next once it is completed. Cash, kits and
# progress carry over from mission to mission in the one data folder.
#
#   scripts/autoplay-campaign.sh [--seed N] [--tries N] [--first N] [--last N] [--data-dir DIR] [--binary PATH]
#
# Prints one line per mission (attempts, their seeds and outcomes, simulated seconds) and a closing
# line saying how far the campaign got. Exits 0 when the last mission was completed in order, 1 when
# the campaign stopped short, 2 on a usage error.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seed=1
tries=5
first=1
last=30
data=""
binary=""

usage() {
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

number() {  # a whole number of at least 1, or a usage error naming the flag
    if ! [[ "$2" =~ ^[0-9]+$ ]] || (( 10#$2 < 1 )); then
        echo "autoplay-campaign: $1 wants a whole number of at least 1, not '$2'" >&2
        exit 2
    fi
}

while (( $# )); do
    case "$1" in
        --seed) number "$1" "${2-}"; seed=$((10#$2)); shift 2 ;;
        --tries) number "$1" "${2-}"; tries=$((10#$2)); shift 2 ;;
        --first) number "$1" "${2-}"; first=$((10#$2)); shift 2 ;;
        --last) number "$1" "${2-}"; last=$((10#$2)); shift 2 ;;
        --data-dir) data=${2-}; [[ -n "$data" ]] || usage; shift 2 ;;
        --binary) binary=${2-}; [[ -n "$binary" ]] || usage; shift 2 ;;
        -h|--help) usage ;;
        *) echo "autoplay-campaign: unknown flag '$1'" >&2; usage ;;
    esac
done
(( last <= 30 && first <= last )) || { echo "autoplay-campaign: missions run from 1 to 30 (asked $first to $last)" >&2; exit 2; }

if [[ -z "$binary" ]]; then
    for candidate in "$root/build/release/ravozi" "$root/build/ci/ravozi"; do
        [[ -x "$candidate" ]] && { binary=$candidate; break; }
    done
fi
[[ -n "$binary" && -x "$binary" ]] || { echo "autoplay-campaign: no game binary (build one, or name it with --binary)" >&2; exit 2; }

# A fresh save unless a folder is named; a named one must be new or empty, so "in order" holds.
if [[ -z "$data" ]]; then
    data=$(mktemp -d "${TMPDIR:-/tmp}/ravozi-campaign.XXXXXX")
elif [[ -e "$data" && -n "$(ls -A "$data" 2>/dev/null)" ]]; then
    echo "autoplay-campaign: $data already holds a save; name a new or empty folder" >&2
    exit 2
fi
mkdir -p "$data/logs"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export RAVOZI_CONTENT=${RAVOZI_CONTENT:-$root/content}

# The highest mission the save has unlocked, as the game wrote it in its last save.
unlocked=1
read_unlocked() {
    local found
    found=$(grep -ho '^UnlockedMissions [0-9]*' "$1" 2>/dev/null | tail -n 1 | cut -d' ' -f2 || true)
    [[ -n "$found" ]] && (( found > unlocked )) && unlocked=$found
    return 0
}

echo "campaign: missions $first-$last from a fresh save in $data, seed $seed, up to $tries attempts each ($binary)"
reached=0
completed=0
total=0
for (( mission = first; mission <= last; mission++ )); do
    # Played in order: only a mission the save has unlocked (a first mission above 1 is a test of
    # the script itself, not of the campaign).
    if (( mission > unlocked && first == 1 )); then
        echo "mission $mission: not unlocked (the save has $unlocked): the campaign stops"
        break
    fi
    reached=$mission
    line="mission $mission:"
    done_it=0
    for (( attempt = 1; attempt <= tries; attempt++ )); do
        run_seed=$(( seed + (attempt - 1) * 1000 ))
        log="$data/logs/mission$mission-attempt$attempt.log"
        status=0
        result=$("$binary" --headless --mission "$mission" --autoplay --seed "$run_seed" --data-dir "$data" --log "$log" 2>/dev/null | grep '^ravozi: ' | tail -n 1) || status=$?
        outcome=$(grep -o 'outcome=[a-z]*' <<<"$result" | cut -d= -f2 || true)
        seconds=$(grep -o 'seconds=[0-9.]*' <<<"$result" | cut -d= -f2 || true)
        [[ -n "$outcome" ]] || outcome="crashed (exit $status)"
        line+=" attempt $attempt seed $run_seed ${outcome}${seconds:+ ${seconds}s};"
        total=$(( total + 1 ))
        read_unlocked "$log"
        if [[ "$outcome" == completed ]]; then
            done_it=1
            break
        fi
    done
    echo "${line%;}"
    if (( ! done_it )); then
        echo "mission $mission: not completed in $tries attempts: the campaign stops"
        break
    fi
    completed=$mission
done
echo "campaign: reached mission $reached, completed $completed of $last in order, $total runs (save and logs in $data)"
(( completed == last ))
