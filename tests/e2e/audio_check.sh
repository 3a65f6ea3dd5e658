#!/usr/bin/env bash
# scripts/audio-check catches what it is there for: each case copies the shipped scores, spoils
# one clip in one way and expects the check to fail naming that clip and the figure.
# Usage: audio_check.sh GAME_BINARY (the renderer is beside it in the build folder).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$(dirname "$1")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # run NAME: checks $work/NAME/Audio, output in $work/NAME.log
    "$root/scripts/audio-check" --audio "$work/$1/Audio" --out "$work/$1/out" "$build" \
        >"$work/$1.log" 2>&1
}

fails=0
cases=0
# name | clip | replacement score (\n for new lines) | words the failure must contain
while IFS='|' read -r name clip score expect; do
    cases=$((cases + 1))
    mkdir -p "$work/$name"
    cp -r "$root/assets/Audio" "$work/$name/Audio"
    printf '%b' "$score" >"$work/$name/Audio/$clip.score"
    if run "$name"; then
        echo "FAIL $name: the check passed a spoilt $clip"
        fails=$((fails + 1))
    elif ! grep -q "audio-check: $clip.wav: .*$expect" "$work/$name.log"; then
        echo "FAIL $name: no \"$clip.wav: ... $expect\" in:"
        cat "$work/$name.log"
        fails=$((fails + 1))
    else
        echo "ok   $name"
    fi
done <<'CASES'
click|Bgm/Main|tempo 88\nloop\nchannel a triangle volume=0.5 attack=0 decay=0 sustain=1 gate=1 release=0\nr 1 r 1 r 1 r 1 r 1 A3 1+1+1\n|seam jump
clipping|Se/Decision|tempo 120\nchannel a square volume=1 attack=0 sustain=1\nE6 16 B6 8\nchannel b square volume=1 attack=0 sustain=1\nE6 16 B6 8\n|peak
long fanfare|Bgm/Win|tempo 140\nchannel a square volume=0.2\nC5 1 C5 1 C5 1\n|length
quiet track|Bgm/Boss|tempo 150\nloop\nchannel a square volume=0.005\n[D4 4 F4 4 A4 4 F4 4]x12\n|loudness
loop lost|Bgm/Battle|tempo 150\nchannel a square volume=0.2\n[A4 4 C5 4 E5 4 C5 4]x12\n|score lacks "loop"
slow battle|Bgm/Battle|tempo 60\nloop\nchannel a square volume=0.15\n[A4 4 C5 4 E5 4 C5 4]x6\n|tempo 60
long strike|Se/Attack|tempo 120\nchannel a noise volume=0.3\nC8 2\n|length
mix clips|Se/Defeat|tempo 120\nchannel a square volume=0.8 attack=0 sustain=1\nC5 8\n|peak over Bgm/Battle.wav
quiet effect|Se/Move|tempo 120\nchannel a noise volume=0.02 sustain=0 decay=0.04\nC4 16 r 16 C4 16 r 16\n|loudness
CASES

# The untouched scores pass, with the table printed.
cases=$((cases + 1))
mkdir -p "$work/shipped"
cp -r "$root/assets/Audio" "$work/shipped/Audio"
if run shipped && grep -q "all .* clips pass" "$work/shipped.log"; then
    echo "ok   shipped"
else
    echo "FAIL shipped: the shipped scores do not pass:"
    cat "$work/shipped.log"
    fails=$((fails + 1))
fi
echo "$((cases - fails)) passed, $fails failed"
[ "$fails" -eq 0 ]
