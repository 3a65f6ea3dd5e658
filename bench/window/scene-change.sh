#!/usr/bin/env bash
# The scene change a new player meets first, "launch" into the prologue's "opening0", timed on a
# few cores under Xvfb with the default renderer (OpenGL on Mesa's llvmpipe), beside the bare-SDL
# baseline's slowest frame (its first one with a texture and text) on the same cores in the same
# rounds. A benchmark, not a test.
#
# Each round starts the baseline, then the game (and OTHER, an older build, if given) from an
# empty data folder, the bot tapping through the launch; the game's figures are --stats' frame_wall_max_scene_change_ms.opening0
# and frame_cpu_max_scene_change_ms.opening0: the longer of the two frames of the change (the
# one that tears the old scene down and builds the new one, and the new one's first start and
# draw), in wall time and in main-thread CPU. A wall well over the CPU is the main thread waiting
# for a core (or for llvmpipe's threads): read the figures with the load printed beside them.
#
#   bench/window/scene-change.sh [BUILD_DIR]   (default: build-release, built here if missing)
#
# Environment: ROUNDS (default 7), CPUS (taskset's list, default 0-3), BUSY=N busy loops kept
# running on those cores through the rounds (a loaded machine's share of them; default 0),
# OTHER=path of a second game binary measured in the same rounds, BASELINE_DIR.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
build="${1:-build-release}"
baseline_src="${BASELINE_DIR:-$root/../shared/baseline}"
[ -d "$baseline_src" ] || baseline_src=/work/shared/baseline
ROUNDS="${ROUNDS:-7}"
CPUS="${CPUS:-0-3}"
OTHER="${OTHER:-}"
BUSY="${BUSY:-0}"
work="$(mktemp -d "${TMPDIR:-/tmp}/rr-scene-change.XXXXXX")"
busy=()
finish() {
    [ "${#busy[@]}" -eq 0 ] || kill "${busy[@]}" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRR_BUILD_TESTS=OFF \
    -DRR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target rebirth-road -j "${RR_JOBS:-4}" >/dev/null
cmake -S "$baseline_src" -B "$work/baseline" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/baseline" -j "${RR_JOBS:-4}" >/dev/null
programs=(game)
declare -A binary=([game]="$root/$build/rebirth-road")
if [ -n "$OTHER" ]; then
    programs+=(other)
    binary[other]="$OTHER"
fi
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER

value() {  # value FILE KEY -> the number after KEY= on its line
    grep -o "^$2=[0-9.]*" "$1" | head -1 | cut -d= -f2
}

for ((i = 0; i < BUSY; ++i)); do
    taskset -c "$CPUS" bash -c 'while :; do :; done' &
    busy+=("$!")
done

results="$work/results"
mkdir -p "$results"
for ((round = 1; round <= ROUNDS; ++round)); do
    load="$(cut -d' ' -f1 /proc/loadavg)"
    echo "$load" >>"$results/load"
    taskset -c "$CPUS" xvfb-run -a -s "-screen 0 1080x1920x24" "$work/baseline/probe" \
        --frames 120 --pace 60 --png "$work/probe.png" >"$work/probe.txt" 2>/dev/null || true
    grep '^frame.wall' "$work/probe.txt" | grep -o ' max=[0-9.]*' | cut -d= -f2 \
        >>"$results/baseline.wall"
    line="round $round load $load baseline_max_frame_wall_ms=$(tail -1 "$results/baseline.wall")"
    for program in "${programs[@]}"; do
        data="$(mktemp -d "$work/data.XXXXXX")"
        taskset -c "$CPUS" xvfb-run -a -s "-screen 0 1080x1920x24" "${binary[$program]}" \
            --data-dir "$data" --stats --autoplay --seconds 8 >"$work/game.txt" 2>/dev/null || true
        rm -rf "$data"
        wall=$(value "$work/game.txt" frame_wall_max_scene_change_ms.opening0)
        cpu=$(value "$work/game.txt" frame_cpu_max_scene_change_ms.opening0)
        if [ -z "$wall" ] || [ -z "$cpu" ]; then
            echo "round $round $program: no figures for opening0" >&2
            continue
        fi
        echo "$wall" >>"$results/$program.wall"
        echo "$cpu" >>"$results/$program.cpu"
        line+=" $program: wall=$wall cpu=$cpu"
    done
    echo "$line"
done

summary() {  # summary FILE -> median (smallest-largest), how many over 16 ms
    local over
    over=$(awk '$1 > 16' "$1" | wc -l)
    sort -g "$1" | awk -v over="$over" '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f (%.1f-%.1f), %d of %d over 16 ms\n", m, v[1], v[NR], over, NR }'
}
echo
echo "the change into opening0 on cores $CPUS with $BUSY busy loops, ms, median (smallest-largest); load $(sort -g "$results/load" | head -1)-$(sort -g "$results/load" | tail -1)"
for program in "${programs[@]}"; do
    [ -s "$results/$program.wall" ] || continue
    echo "  $program wall: $(summary "$results/$program.wall")"
    echo "  $program cpu:  $(summary "$results/$program.cpu")"
done
echo "  baseline's slowest frame wall: $(summary "$results/baseline.wall")"
