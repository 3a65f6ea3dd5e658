#!/usr/bin/env bash
# The same checks on SDL's dummy video driver (software renderer), for machines without Xvfb.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$game" --scene dev --seconds 1.2 --screenshot 1.0 "$out/dev.png" --data-dir "$out"
python3 "$here/pngcheck.py" "$out/dev.png" FF40C0 100
# A bad flag is refused with a usage text and exit code 2.
set +e
"$game" --no-such-flag 2>"$out/err.txt"
code=$?
set -e
[ "$code" -eq 2 ] || { echo "unknown flag gave exit code $code, want 2" >&2; exit 1; }
grep -q 'unknown option "--no-such-flag"' "$out/err.txt"
grep -q 'usage: rebirth-road' "$out/err.txt"
