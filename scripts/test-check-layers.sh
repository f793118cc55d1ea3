#!/usr/bin/env bash
# Proves scripts/check-layers.sh on small planted trees: a downward include passes, and an upward
# include, an include between two folders of one rank and an include of the generators each fail
# with the file and line named. Then checks the real tree.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant() {  # plant <file> <include...>
    local file="$work/tree/src/$1"
    shift
    mkdir -p "$(dirname "$file")"
    : >"$file"
    for target in "$@"; do echo "#include \"$target\"" >>"$file"; done
}

expect() {  # expect <pass|fail> <text the output must hold> <what>
    local want="$1" text="$2" what="$3" output status=0
    output=$("$here/check-layers.sh" "$work/tree" 2>&1) || status=$?
    if [[ "$want" == pass && $status -ne 0 ]] || [[ "$want" == fail && $status -eq 0 ]]; then
        echo "FAIL: $what: expected $want, got status $status"; echo "$output"; exit 1
    fi
    if ! grep -qF -- "$text" <<<"$output"; then
        echo "FAIL: $what: output lacks '$text'"; echo "$output"; exit 1
    fi
    echo "ok: $what"
}

rm -rf "$work/tree"
plant core/Data.h "platform/core/Log.h"
plant ui/GamePanel.cpp "core/Data.h" "missions/MissionManager.h" "ui/GamePanel.h"
plant flow/GameWiring.cpp "ui/GamePanel.h"
expect pass "no upward include" "downward includes"

plant core/Planted.cpp "core/Data.h" "ui/GamePanel.h"
expect fail "src/core/Planted.cpp:2: core includes ui/GamePanel.h" "an upward include"

rm -rf "$work/tree"
plant camera/CameraScript.cpp "progress/ArchiveData.h"
expect fail "src/camera/CameraScript.cpp:1: camera includes progress/ArchiveData.h" "an include across one rank"

rm -rf "$work/tree"
plant missions/Mission.cpp "missions/city/CityBuilder.h"
expect fail "src/missions/Mission.cpp:1: includes missions/city/CityBuilder.h" "an include of the generators"

rm -rf "$work/tree"
plant newfolder/Thing.cpp "core/Data.h"
expect fail "folder 'newfolder' has no layer" "a folder without a layer"

rm -rf "$work/tree"
plant platform/app/Window.cpp "SDL.h"
expect pass "no upward include" "the platform including SDL"
plant services/Thing.cpp "SDL.h"
expect fail "src/services/Thing.cpp:1: services includes SDL" "a game file including SDL"

"$here/check-layers.sh"
