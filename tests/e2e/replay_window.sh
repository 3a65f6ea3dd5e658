#!/usr/bin/env bash
# Record and replay in the real window (Xvfb): a short run of the bot at the headless game's
# fixed step, and one on the real clock (every frame's step differs), each replayed in the
# window and headless with the recorded run's trace line for line.
#   bash tests/e2e/replay_window.sh build/rebirth-road
set -euo pipefail
game="$1"
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run missing (scripts/setup installs it)" >&2
    exit 1
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/rr_replay_window.XXXXXX")"
trap 'rm -rf "$work"' EXIT
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# Mesa's GL driver leaks a few bytes that a sanitizer build cannot name (see window_xvfb.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail() {
    echo "replay_window: $*" >&2
    exit 1
}
window() {
    xvfb-run -a -s "-screen 0 1080x1920x24" "$game" "$@"
}

for clock in fixed real; do
    step=()
    [ "$clock" = fixed ] && step=(--fixed-step --unpaced)
    window --autoplay --seed 4 --seconds 15 "${step[@]}" --data-dir "$work/$clock" \
        --trace "$work/$clock.jsonl" --record "$work/$clock.rrrec" 2>"$work/$clock.err" ||
        fail "the $clock-step window run failed: $(cat "$work/$clock.err")"
    grep -q '"event":"scene"' "$work/$clock.jsonl" || fail "the $clock-step run changed no scene"
    window --replay "$work/$clock.rrrec" --unpaced --data-dir "$work/$clock-window" \
        --trace "$work/$clock-window.jsonl" 2>"$work/$clock-window.err" ||
        fail "the $clock-step record did not replay in the window: $(cat "$work/$clock-window.err")"
    cmp -s "$work/$clock.jsonl" "$work/$clock-window.jsonl" ||
        fail "the $clock-step window replay differs: $(diff "$work/$clock.jsonl" "$work/$clock-window.jsonl" | head -5)"
    SDL_VIDEODRIVER=dummy "$game" --headless --replay "$work/$clock.rrrec" \
        --data-dir "$work/$clock-headless" --trace "$work/$clock-headless.jsonl" 2>/dev/null ||
        fail "the $clock-step record did not replay headless"
    cmp -s "$work/$clock.jsonl" "$work/$clock-headless.jsonl" ||
        fail "the $clock-step headless replay differs: $(diff "$work/$clock.jsonl" "$work/$clock-headless.jsonl" | head -5)"
done
echo "replay_window: ok"
