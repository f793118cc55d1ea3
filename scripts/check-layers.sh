#!/usr/bin/env bash
# Names every include in src/ that points to a higher layer than the file's own. The order is the
# one the libraries are linked in (see ARCHITECTURE.md); folders on the same rank may not include
# one another either. Exit status 1 when any upward include is found.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

rank_of() {
    case "$1" in
        platform) echo 0 ;;
        core) echo 1 ;;
        camera|progress|services) echo 2 ;;
        combat) echo 3 ;;
        characters) echo 4 ;;
        vehicles|soldiers) echo 5 ;;
        missions) echo 6 ;;
        ui) echo 7 ;;
        flow) echo 8 ;;
        tooling) echo 9 ;;
        app) echo 10 ;;
        *) echo -1 ;;
    esac
}

# A file's layer is its first folder under src/, except src/platform/app (the engine's shell, still
# platform) and src/missions/city (the generators, a tools library above the whole game).
layer_of_file() {
    local path="${1#src/}"
    case "$path" in
        missions/city/*) echo tools ;;
        */*) echo "${path%%/*}" ;;
        *) echo app ;;
    esac
}

failures=0
while IFS= read -r -d '' file; do
    own=$(layer_of_file "$file")
    [[ "$own" == tools ]] && continue
    own_rank=$(rank_of "$own")
    if (( own_rank < 0 )); then
        echo "check-layers: $file: folder '$own' has no layer; add it to scripts/check-layers.sh" >&2
        failures=$((failures + 1))
        continue
    fi
    while IFS=: read -r line target; do
        folder="${target%%/*}"
        [[ "$target" == missions/city/* ]] && folder=tools
        if [[ "$folder" == tools ]]; then
            echo "$file:$line: includes $target (the tools library sits above the game)"
            failures=$((failures + 1))
            continue
        fi
        rank=$(rank_of "$folder")
        (( rank < 0 )) && continue
        if [[ "$folder" != "$own" ]] && (( rank >= own_rank )); then
            echo "$file:$line: $own includes $target ($folder is not below $own)"
            failures=$((failures + 1))
        fi
    done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" |
             sed -E 's/^([0-9]+):.*"([^"]+)"/\1:\2/')
    # The machine is reached through the platform alone: no game file includes the system layer.
    if [[ "$own" != platform ]]; then
        while IFS=: read -r line _; do
            echo "$file:$line: $own includes SDL (only src/platform/ may)"
            failures=$((failures + 1))
        done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL[^">]*[">]' "$file" || true)
    fi
done < <(find src \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if (( failures > 0 )); then
    echo "check-layers: $failures upward include(s)" >&2
    exit 1
fi
echo "check-layers: no upward include"
