#!/usr/bin/env bash
# Compares the game's drawing with the bare-SDL baseline (../shared/baseline) on the same
# machine in the same run: ~300 sprites and 20 labels (--scene stress) against the baseline's
# ~300 quads and two text lines, under Xvfb with the default renderer and with SDL's software
# renderer. Prints both sets of figures and the ratios. A benchmark, not a test.
#
# The baseline draws its frames back to back, without vsync. The game is measured that way too
# (--unpaced: like for like), and also as it plays, paced to 60 frames a second, where each frame
# starts after a sleep: colder caches, and the renderer's worker threads to wake again.
#
#   bench/window/compare.sh [BUILD_DIR]     (default: build-release, built here if missing)
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
build="${1:-build-release}"
baseline_src="${BASELINE_DIR:-$root/../shared/baseline}"
[ -d "$baseline_src" ] || baseline_src=/work/shared/baseline
work="$(mktemp -d)"
ROUNDS="${ROUNDS:-5}"  # odd: each figure is the median of this many runs
trap 'rm -rf "$work"' EXIT

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRR_BUILD_TESTS=OFF \
    -DRR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target rebirth-road >/dev/null
cmake -S "$baseline_src" -B "$work/baseline" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/baseline" >/dev/null
game="$root/$build/rebirth-road"
probe="$work/baseline/probe"

export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER
xvfb=(xvfb-run -a -s "-screen 0 1080x1920x24")

value() {  # value FILE KEY  -> the number after KEY= on its line
    grep -o "$2=[0-9.]*" "$1" | head -1 | cut -d= -f2
}

middle() {  # the median of an odd count of numbers
    printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"
}

run_mode() {
    local label="$1"
    shift
    echo "== $label (each figure: the median of $ROUNDS alternating runs)"
    local bc=() bf=() br=() gc=() gp=() gf=() gr=() pc=()
    for ((round = 1; round <= ROUNDS; ++round)); do
        env "$@" "${xvfb[@]}" "$probe" --frames 600 --png "$work/probe.png" >"$work/probe.txt"
        env "$@" "${xvfb[@]}" "$game" --scene stress --seconds 10 --stats --unpaced >"$work/game.txt"
        env "$@" "${xvfb[@]}" "$game" --scene stress --seconds 10 --stats >"$work/paced.txt"
        pc+=("$(value "$work/paced.txt" frame_cpu_median_ms)")
        bc+=("$(grep '^frame.main_thread_cpu' "$work/probe.txt" | grep -o 'p50=[0-9.]*' | cut -d= -f2)")
        bf+=("$(grep '^time.first_present' "$work/probe.txt" | grep -o 'since_exec_ms=[0-9.]*' | cut -d= -f2)")
        br+=("$(grep '^rss.end' "$work/probe.txt" | grep -o 'VmHWM_kB=[0-9]*' | cut -d= -f2)")
        gc+=("$(value "$work/game.txt" frame_cpu_median_ms)")
        gp+=("$(value "$work/game.txt" frame_cpu_p99_ms)")
        gf+=("$(value "$work/game.txt" first_frame_ms)")
        gr+=("$(value "$work/game.txt" peak_rss_kb)")
    done
    local b_cpu b_first b_rss g_cpu g_first g_rss
    b_cpu=$(middle "${bc[@]}"); b_first=$(middle "${bf[@]}"); b_rss=$(middle "${br[@]}")
    g_cpu=$(middle "${gc[@]}"); g_first=$(middle "${gf[@]}"); g_rss=$(middle "${gr[@]}")
    echo "baseline: renderer=$(grep -o 'render.picked=[a-z0-9]*' "$work/probe.txt" | cut -d= -f2)" \
        "cpu_median_ms=$b_cpu first_frame_ms=$b_first peak_rss_kb=$b_rss"
    echo "game:     $(grep '^renderer=' "$work/game.txt") cpu_median_ms=$g_cpu" \
        "cpu_p99_ms=$(middle "${gp[@]}") first_frame_ms=$g_first peak_rss_kb=$g_rss"
    echo "game at 60 fps (as played): cpu_median_ms=$(middle "${pc[@]}")"
    awk -v bc="$b_cpu" -v gc="$g_cpu" -v pc="$(middle "${pc[@]}")" -v bf="$b_first" -v gf="$g_first" \
        -v br="$b_rss" -v gr="$g_rss" \
        'BEGIN { printf "ratio:    cpu=%.2fx (target <= 1.25; at 60 fps %.2fx) first_frame=%.2fx (target <= 1.25) memory=%+.1f MB (target <= +15)\n", gc/bc, pc/bc, gf/bf, (gr-br)/1024 }'
}

run_mode "default renderer" SDL_RENDER_DRIVER=
run_mode "software renderer" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
