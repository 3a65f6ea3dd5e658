#!/usr/bin/env bash
# scripts/check-layers catches what it is there for: each case puts one include into a scratch
# copy of src/ (or a file into a new folder) and expects the check to fail naming the file, the
# line and the rule; an include on its own floor or below passes.
# Usage: check_layers.sh [GAME_BINARY] (unused: the check reads sources only).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/check-layers.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp -r "$root/src" "$work/src"

run() {  # run NAME: checks $work/src, output in $work/NAME.log
    "$root/scripts/check-layers" "$work/src" >"$work/$1.log" 2>&1
}

fails=0
cases=0
# name | file (under src/) | include put in as its second line (empty: a new file) | what the
# failure says after "check-layers: " (empty: the check passes)
while IFS='|' read -r name file include expect; do
    cases=$((cases + 1))
    target="$work/src/$file"
    saved=""
    if [ -f "$target" ]; then
        saved="$work/saved"
        cp "$target" "$saved"
        sed -i "1a #include \"$include\"" "$target"
    else
        mkdir -p "$(dirname "$target")"
        printf '#pragma once\n' >"$target"
    fi
    if [ -z "$expect" ]; then
        if run "$name"; then
            echo "ok   $name"
        else
            echo "FAIL $name: the check failed an allowed include:"
            cat "$work/$name.log"
            fails=$((fails + 1))
        fi
    elif run "$name"; then
        echo "FAIL $name: the check passed $file including $include"
        fails=$((fails + 1))
    elif ! grep -qF "check-layers: $expect" "$work/$name.log"; then
        echo "FAIL $name: no \"$expect\" in:"
        cat "$work/$name.log"
        fails=$((fails + 1))
    else
        echo "ok   $name"
    fi
    if [ -n "$saved" ]; then
        mv "$saved" "$target"
    else
        rm -rf "$(dirname "$target")"
    fi
done <<'CASES'
scene up to ui|platform/scene/Scene.cpp|platform/ui/Button.hpp|platform/scene/Scene.cpp:2: includes "platform/ui/Button.hpp": platform/scene/ is on floor 6 and includes nothing above it (platform/ui/ is on floor 7)
frame up to the loop's wiring|platform/engine/Engine.hpp|platform/scenefile/SceneFile.hpp|platform/engine/Engine.hpp:2: includes "platform/scenefile/SceneFile.hpp": platform/engine/ is on floor 3 and includes nothing above it (platform/scenefile/ is on floor 9)
math up to streams|platform/Math.hpp|platform/rx/Subject.hpp|platform/Math.hpp:2: includes "platform/rx/Subject.hpp": platform/ is on floor 1 and includes nothing above it (platform/rx/ is on floor 4)
backend file up to the loop|platform/sdl/SdlBackend.cpp|platform/loop/Nothing.hpp|
render beside animation|platform/render/SceneRenderer.cpp|platform/animation/Animator.hpp|
ui down to scene|platform/ui/Button.cpp|platform/scene/Camera.hpp|
records up to rules|records/LevelData.hpp|rules/DamageCalculator.hpp|records/LevelData.hpp:2: includes "rules/DamageCalculator.hpp": records/ is on floor 1 and includes nothing above it (rules/ is on floor 3)
content up to save|content/ResourceLoader.cpp|save/SaveDataUtility.hpp|content/ResourceLoader.cpp:2: includes "save/SaveDataUtility.hpp": content/ is on floor 2 and includes nothing above it (save/ is on floor 4)
logic up to the engine|rules/DamageCalculator.cpp|platform/scene/Scene.hpp|rules/DamageCalculator.cpp:2: includes "platform/scene/Scene.hpp": game logic uses only the platform's services
game up to the shell|battle/Road.cpp|app/GameRun.hpp|battle/Road.cpp:2: includes "app/GameRun.hpp": game code does not include the program shell
a new platform folder|platform/newplace/Thing.hpp||platform/newplace/: has no floor
CASES

# The tree as it is passes.
cases=$((cases + 1))
if run shipped && grep -q "keep to their layers and floors" "$work/shipped.log"; then
    echo "ok   shipped"
else
    echo "FAIL shipped: the tree as it is does not pass:"
    cat "$work/shipped.log"
    fails=$((fails + 1))
fi
echo "$((cases - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
