#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) on the C++ sources a change touches: those that
# differ from the base (default: the merge base with main; "all" checks every source in src/),
# plus any files given after the base. Uses a build's compile database (TIDY_BUILD, default the ci
# build; ./test.sh gives its asan build), without the precompiled headers: clang cannot read GCC's,
# and clang-tidy need not match the compiler's. Exit status 1 on any finding.
#   [TIDY_BUILD=build/asan] scripts/tidy-changed.sh [base|all] [file...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TIDY_BUILD:-build/ci}
base="${1:-}"
[[ $# -gt 0 ]] && shift
if [[ ! -f $build/compile_commands.json ]]; then
    echo "tidy-changed: no $build/compile_commands.json; configure its preset first" >&2
    exit 1
fi
if ! command -v clang-tidy >/dev/null; then
    echo "tidy-changed: clang-tidy is missing; scripts/install-deps.sh installs it" >&2
    exit 1
fi

mkdir -p "$build/tidy"
python3 - "$build/compile_commands.json" "$build/tidy/compile_commands.json" <<'PY'
import json, re, sys
entries = json.load(open(sys.argv[1]))
out = []
for e in entries:
    if e["file"].endswith(".hxx.cxx"):
        continue
    command = re.sub(r"-include \S*cmake_pch\.hxx", "", e["command"])
    command = re.sub(r"-Xclang -include-pch -Xclang \S+|-Xclang -include -Xclang \S*cmake_pch\.hxx", "", command)
    command = command.replace("-Winvalid-pch", "").replace("-fpch-preprocess", "")
    out.append(dict(e, command=command))
json.dump(out, open(sys.argv[2], "w"), indent=1)
PY

if [[ "$base" == all ]]; then
    mapfile -t files < <(git ls-files 'src/*.cpp')
else
    [[ -z "$base" ]] && base=$(git merge-base HEAD main 2>/dev/null || echo HEAD)
    mapfile -t files < <( { git diff --name-only --diff-filter=AMR "$base" -- 'src/*.cpp' 'tools/*.cpp'
                            git ls-files --others --exclude-standard -- 'src/*.cpp' 'tools/*.cpp'; } | sort -u)
fi
files+=("$@")
if (( ${#files[@]} == 0 )); then
    echo "tidy-changed: no changed C++ source"
    exit 0
fi
echo "tidy-changed: ${#files[@]} file(s)"
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
printf '%s\n' "${files[@]}" | xargs -P "${TIDY_JOBS:-$(nproc)}" -n 4 clang-tidy -p "$build/tidy" --quiet >"$report" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated|^Error while processing|^Suppressed|^Use -header-filter' "$report" || true
if (( status != 0 )); then
    echo "tidy-changed: findings above" >&2
    exit 1
fi
echo "tidy-changed: clean"
