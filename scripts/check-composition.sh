#!/usr/bin/env bash
# Every system and component kind in src/ must be registered by the composition root
# (src/app/GameAssembly.cpp): a kind that is only defined would link and then be missing at run
# time. Game code never registers itself (RV_REGISTER_COMPONENT is for kinds of a test program).
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
assembly=src/app/GameAssembly.cpp
failures=0
while IFS=: read -r file line kind name; do
    if ! grep -q "Register${kind}Kind_${name}(${kind,,}s);" "$assembly"; then
        echo "$file:$line: ${kind,,} kind $name is not registered in $assembly"
        failures=$((failures + 1))
    fi
done < <(grep -rnoE '^RV_(COMPONENT|SYSTEM)_KIND\([A-Za-z0-9_]+' src --include=*.cpp |
         sed -E 's/^([^:]+):([0-9]+):RV_(COMPONENT|SYSTEM)_KIND\((.*)$/\1:\2:\3:\4/' |
         sed -E 's/:COMPONENT:/:Component:/; s/:SYSTEM:/:System:/')
while IFS= read -r hit; do
    echo "$hit: registers itself; name it with RV_COMPONENT_KIND and list it in $assembly"
    failures=$((failures + 1))
done < <(grep -rnE '^\s*RV_REGISTER_COMPONENT\(' src --include=*.cpp || true)
if (( failures > 0 )); then
    echo "check-composition: $failures kind(s) outside the composition root" >&2
    exit 1
fi
echo "check-composition: every kind is registered by the composition root"
