#!/usr/bin/env bash
# Compares the game's drawing with the bare-SDL baseline (../shared/baseline) on the same
# machine in the same rounds, in every scene a player stays in, under Xvfb with the default
# renderer (OpenGL on Mesa's llvmpipe) and with SDL's software renderer. A benchmark, not a test.
#
#   stress   300 sprites and 20 labels (--scene stress)
#   main     the main scene's menu
#   quests   the main scene with the quest list open (the window's quest button is clicked)
#   battle   a fight with the bot tapping, damage numbers flying (--scene debug_battle)
#   credits  the ending's credits over their full-screen cover
#
# Each scene is measured over one stretch of it (--stats-from), paced to 60 frames a second as
# it plays against the baseline paced the same way (--pace 60), and drawn back to back
# (--unpaced) against the baseline drawn back to back. The runs of a round are interleaved
# (baseline, game, other game, next scene ...), so a change in the machine's load falls on all of
# them; each figure is the median over the rounds of the per-round ratio, with its spread (the
# smallest and largest ratio). Other developers building on the same machine move the absolute
# figures: read the ratios, and the load printed with them.
#
# Columns: main-thread CPU a frame (the game's frame_cpu median against the baseline's
# main_thread_cpu p50), process CPU a frame (every thread, llvmpipe's included; averages after
# ten frames), peak resident memory over the baseline, and the covered area: window-fulls of
# pixels drawn a frame (the clear, every fill, quad and text line; the baseline's 300 quads and
# two lines cover about 1.7).
#
#   bench/window/compare.sh [BUILD_DIR]   (default: build-release, built here if missing)
#
# Environment: ROUNDS (default 3), SCENES (default "stress main quests battle credits"),
# DRIVERS ("gl software"), PACINGS ("paced unpaced"), OTHER=path of a second game binary (an
# older build, say) measured in the same rounds, and BASELINE_DIR.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
build="${1:-build-release}"
baseline_src="${BASELINE_DIR:-$root/../shared/baseline}"
[ -d "$baseline_src" ] || baseline_src=/work/shared/baseline
ROUNDS="${ROUNDS:-3}"
SCENES="${SCENES:-stress main quests battle credits}"
DRIVERS="${DRIVERS:-gl software}"
PACINGS="${PACINGS:-paced unpaced}"
OTHER="${OTHER:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/rr-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT

command -v xdotool >/dev/null || { echo "compare.sh: xdotool is missing (scripts/setup)" >&2; exit 1; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRR_BUILD_TESTS=OFF \
    -DRR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target rebirth-road -j "${RR_JOBS:-4}" >/dev/null
cmake -S "$baseline_src" -B "$work/baseline" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/baseline" -j "${RR_JOBS:-4}" >/dev/null
probe="$work/baseline/probe"
programs=(game)
declare -A binary=([game]="$root/$build/rebirth-road")
if [ -n "$OTHER" ]; then
    programs+=(other)
    binary[other]="$OTHER"
fi

export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

# scene -> the game's arguments, the game time its stretch starts and ends
declare -A args=(
    [stress]="--scene stress"
    [main]="--scene debug_intro"
    [quests]="--scene debug_intro"
    [battle]="--scene debug_battle --autoplay"
    [credits]="--scene ending"
)
declare -A from=([stress]=2 [main]=4 [quests]=6 [battle]=4 [credits]=50)
declare -A until=([stress]=8 [main]=10 [quests]=12 [battle]=10 [credits]=57)

value() {  # value FILE KEY  -> the number after KEY= on its line
    grep -o "^$2=[0-9.]*" "$1" | head -1 | cut -d= -f2
}
probe_value() {  # probe_value FILE LINE FIELD
    grep "^$2" "$1" | grep -o " $3=[0-9.]*" | head -1 | cut -d= -f2
}

# The game lets Mesa's software OpenGL start at most four rasteriser threads (fewer wake-ups a
# frame); the baseline gets the same count, so that the ratio compares the drawing, not the
# thread count. LP_NUM_THREADS set by the caller holds for both.
gl_threads="${LP_NUM_THREADS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"

driver_env() {
    case "$1" in
        gl) echo "SDL_RENDER_DRIVER= LP_NUM_THREADS=$gl_threads" ;;
        software) echo "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0" ;;
    esac
}

# run_game OUT PROGRAM SCENE DRIVER PACING
run_game() {
    local out="$1" program="$2" scene="$3" driver="$4" pacing="$5"
    local extra=()
    [ "$pacing" = unpaced ] && extra+=(--unpaced)
    # The credits come after the ending's long story: unpaced, game time runs at the fixed step
    # so that the stretch is reached in a few seconds.
    [ "$pacing" = unpaced ] && [ "$scene" = credits ] && extra+=(--fixed-step)
    local data
    data="$(mktemp -d "$work/data.XXXXXX")"
    # shellcheck disable=SC2086
    local command=(env $(driver_env "$driver") "${binary[$program]}" ${args[$scene]}
                   --data-dir "$data" --stats --stats-from "${from[$scene]}"
                   --seconds "${until[$scene]}" "${extra[@]}")
    if [ "$scene" = quests ]; then
        # The menu is up about 3 s after the start; the quest button is the menu's first, at
        # (150, 620) of the 540x960 window.
        OUT="$out" xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
            "$@" >"$OUT" 2>/dev/null &
            game=$!
            sleep 4.5
            id=$(xdotool search --name "Rebirth Road" | head -1)
            [ -n "$id" ] && xdotool mousemove --window "$id" 150 620 click 1
            wait "$game"' run "${command[@]}"
    else
        xvfb-run -a -s "-screen 0 1080x1920x24" "${command[@]}" >"$out" 2>/dev/null
    fi
    rm -rf "$data"
}

# run_probe OUT DRIVER PACING
run_probe() {
    # Its screenshot goes to the scratch folder, not into the clone.
    local extra=(--frames 600 --png "$work/probe.png")
    [ "$3" = paced ] && extra=(--frames 360 --pace 60 --png "$work/probe.png")
    # shellcheck disable=SC2046
    env $(driver_env "$2") xvfb-run -a -s "-screen 0 1080x1920x24" "$probe" "${extra[@]}" \
        >"$1" 2>/dev/null
}

# Per-round figures: results/<driver>.<pacing>.<scene>.<program>.<column> gets one line a round.
results="$work/results"
mkdir -p "$results"
loads=()
for ((round = 1; round <= ROUNDS; ++round)); do
    loads+=("$(cut -d' ' -f1-3 /proc/loadavg)")
    for driver in $DRIVERS; do
        for pacing in $PACINGS; do
            for scene in $SCENES; do
                run_probe "$work/probe.txt" "$driver" "$pacing"
                key="$driver.$pacing.$scene"
                b_main=$(probe_value "$work/probe.txt" frame.main_thread_cpu p50)
                b_proc=$(probe_value "$work/probe.txt" frame.process_cpu avg_after10)
                b_rss=$(grep '^rss.end' "$work/probe.txt" | grep -o 'VmHWM_kB=[0-9]*' | cut -d= -f2)
                for program in "${programs[@]}"; do
                    run_game "$work/game.txt" "$program" "$scene" "$driver" "$pacing"
                    g_main=$(value "$work/game.txt" frame_cpu_median_ms)
                    g_proc=$(value "$work/game.txt" process_cpu_avg_after10_ms)
                    g_rss=$(value "$work/game.txt" peak_rss_kb)
                    g_cover=$(value "$work/game.txt" covered_screens_per_frame)
                    if [ -z "$g_main" ] || [ -z "$b_main" ]; then
                        echo "round $round $key $program: no figures" >&2
                        continue
                    fi
                    k="$results/$key.$program"
                    awk -v g="$g_main" -v b="$b_main" 'BEGIN { printf "%.4f\n", g / b }' >>"$k.main"
                    awk -v g="$g_proc" -v b="$b_proc" 'BEGIN { printf "%.4f\n", g / b }' >>"$k.proc"
                    awk -v g="$g_rss" -v b="$b_rss" 'BEGIN { printf "%.1f\n", (g - b) / 1024 }' >>"$k.rss"
                    echo "${g_cover:-0}" >>"$k.cover"
                    echo "$g_main $g_proc $b_main $b_proc" >>"$k.abs"
                done
            done
        done
    done
done

# median (spread min..max) of a file of numbers
summary() {
    sort -g "$1" | awk '{ v[NR] = $1 } END {
        if (NR == 0) { printf "-"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.2f (%.2f-%.2f)", m, v[1], v[NR] }'
}
median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR == 0) { printf "-"; exit }
        printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "load average (1, 5, 15 min) at the start of each round:"
printf '  %s\n' "${loads[@]}"
echo "rounds: $ROUNDS; ratios are game / baseline, median (smallest-largest) of the rounds"
printf '%-9s %-8s %-8s %-7s %-20s %-20s %-14s %s\n' driver pacing scene program \
    "main-thread CPU" "process CPU" "peak RSS +MB" "covered"
for driver in $DRIVERS; do
    for pacing in $PACINGS; do
        for scene in $SCENES; do
            for program in "${programs[@]}"; do
                k="$results/$driver.$pacing.$scene.$program"
                [ -f "$k.main" ] || continue
                printf '%-9s %-8s %-8s %-7s %-20s %-20s %-14s %s\n' "$driver" "$pacing" \
                    "$scene" "$program" "$(summary "$k.main")x" "$(summary "$k.proc")x" \
                    "$(median "$k.rss")" "$(median "$k.cover")"
            done
        done
    done
done
echo "goals: process CPU (gl) and main-thread CPU (software) <= 1.10x paced; peak RSS <= +5 MB"
if [ -n "${KEEP_RESULTS:-}" ]; then
    mkdir -p "$KEEP_RESULTS" && cp -r "$results"/. "$KEEP_RESULTS"/
fi
