#!/usr/bin/env bash
# The real binary in a real X window (Xvfb, SDL's own video driver): a screenshot of the
# developer scene must show its art and its pink Japanese label, and the run must end cleanly.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run missing (scripts/setup installs it)" >&2
    exit 1
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# Mesa's GL driver leaks a few bytes and is unloaded before exit, so a sanitizer build cannot
# even name the leaker to suppress it; leaks are checked on the dummy driver instead.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$game" --scene dev --seconds 1.2 --screenshot 1.0 "$out/dev.png" --data-dir "$out"
python3 "$here/pngcheck.py" "$out/dev.png" FF40C0 100
