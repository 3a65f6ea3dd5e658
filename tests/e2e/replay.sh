#!/usr/bin/env bash
# Record and replay, headless: the bot's whole game recorded and played back gives the same
# trace line for line; records of another build, of other content, cut short, with a flipped
# byte and of a killed run are refused or played up to where they stop, saying so; a run that
# meets an error keeps its rolling record and trace aside, and that record replays the error.
#   bash tests/e2e/replay.sh build/rebirth-road
set -euo pipefail
game="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/rr_replay.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "replay: $*" >&2
    exit 1
}

# The bytes of a record with its header's JSON changed by a Python expression on `h`, the
# block's check made good again: a record another build (or other content) wrote.
rewrite_header() {
    python3 - "$1" "$2" "$3" <<'EOF'
import json, struct, sys, zlib
src, dst, change = sys.argv[1:]
data = open(src, "rb").read()
magic = data.index(b"\n") + 1
kind, length = data[magic:magic + 1], struct.unpack("<I", data[magic + 1:magic + 5])[0]
assert kind == b"H"
h = json.loads(data[magic + 5:magic + 5 + length])
exec(change)
payload = json.dumps(h, separators=(",", ":")).encode()
block = b"H" + struct.pack("<I", len(payload)) + payload
block += struct.pack("<I", zlib.crc32(block))
open(dst, "wb").write(data[:magic] + block + data[magic + 9 + length:])
EOF
}

# --- a whole game, recorded and replayed ---------------------------------------------------
mkdir "$work/rec"
"$game" --headless --autoplay --until-ending --seed 2 --seconds 36000 --data-dir "$work/rec" \
    --trace "$work/rec.jsonl" --record "$work/game.rrrec" 2>"$work/rec.err" ||
    fail "the recorded game failed: $(cat "$work/rec.err")"
grep -q '"name":"ending"' "$work/rec.jsonl" || fail "the recorded game never reached the ending"
size=$(stat -c %s "$work/game.rrrec")
[ "$size" -lt 1048576 ] || fail "a whole game's record is $size bytes, not well under a megabyte"
[ "$(stat -c %a "$work/game.rrrec")" = 600 ] || fail "the record (it holds the user id) is not the user's alone"
"$game" --headless --replay "$work/game.rrrec" --data-dir "$work/play" --trace "$work/play.jsonl" \
    2>"$work/play.err" || fail "the replay failed: $(cat "$work/play.err")"
cmp -s "$work/rec.jsonl" "$work/play.jsonl" ||
    fail "the replay's trace differs: $(diff "$work/rec.jsonl" "$work/play.jsonl" | head -5)"
# The user id drawn for the new player comes back: the stores hold it.
grep -q '"key":"SaveData"' "$work/play.jsonl" || fail "the replay stored no save"

# A replay never writes over a save.
if "$game" --headless --replay "$work/game.rrrec" --data-dir "$work/play" 2>"$work/again.err"; then
    fail "a replay into a folder with a save ran"
fi
grep -q "already holds preferences.json" "$work/again.err" || fail "no word of the save: $(cat "$work/again.err")"

# --- records that do not fit, or are spoilt ------------------------------------------------
expect_refused() {  # record, what the message must say
    local out="$work/refused.$RANDOM"
    if "$game" --headless --replay "$1" --data-dir "$out" 2>"$out.err"; then
        fail "$1 was replayed"
    fi
    grep -q "$2" "$out.err" || fail "refusing $1 did not say \"$2\": $(cat "$out.err")"
    [ ! -e "$out/preferences.json" ] || fail "a refused record still wrote its save"
}
rewrite_header "$work/game.rrrec" "$work/build.rrrec" 'h["build"] = "0123456789ab"'
expect_refused "$work/build.rrrec" "made by build 0123456789ab, this is build"
rewrite_header "$work/game.rrrec" "$work/content.rrrec" 'h["content"]["GameData"] = "0" * 16'
expect_refused "$work/content.rrrec" "other content: the assets' GameData differs"
head -c 20 "$work/game.rrrec" >"$work/header.rrrec"
expect_refused "$work/header.rrrec" "header"
printf 'not a record\n' >"$work/text.rrrec"
expect_refused "$work/text.rrrec" "not a record of this game"

# Cut in the middle, or a flipped byte past the header: played up to there, the trace a part
# of the whole, and the place named.
expect_cut() {  # record, what the message must say
    local out="$work/cut.$RANDOM"
    local status=0
    "$game" --headless --replay "$1" --data-dir "$out" --trace "$out.jsonl" 2>"$out.err" ||
        status=$?
    [ "$status" = 1 ] || fail "$1 ended with status $status: $(cat "$out.err")"
    grep -q "$2" "$out.err" || fail "$1: no \"$2\": $(cat "$out.err")"
    grep -q "after frame [0-9]" "$out.err" || fail "$1: where it stopped is not said: $(cat "$out.err")"
    local lines
    lines=$(wc -l <"$out.jsonl")
    [ "$lines" -gt 0 ] || fail "$1 played nothing"
    head -n "$lines" "$work/rec.jsonl" | cmp -s - "$out.jsonl" ||
        fail "$1's trace is not the first $lines lines of the game's"
}
header_end=$(python3 -c "
import struct,sys; d=open(sys.argv[1],'rb').read(); m=d.index(b'\n')+1
print(m+9+struct.unpack('<I',d[m+1:m+5])[0])" "$work/game.rrrec")
head -c $(( header_end + (size - header_end) / 2 )) "$work/game.rrrec" >"$work/half.rrrec"
expect_cut "$work/half.rrrec" "cut short"
# The flipped byte lies inside a block of frames (the one around two thirds in, or the last),
# not on a block's kind or length, whose damage reads as a cut: where the frames' blocks end
# depends on how long the game is.
python3 - "$work/game.rrrec" "$work/flipped.rrrec" $(( header_end + (size - header_end) * 2 / 3 )) <<'EOF'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
aim = int(sys.argv[3])
at = data.index(b"\n") + 1
frames = []
while at + 5 <= len(data):
    kind, length = data[at:at + 1], struct.unpack("<I", data[at + 1:at + 5])[0]
    if kind == b"F":
        frames.append((at + 5, at + 5 + length))
    at += 5 + length + 4
payload = next((f for f in frames if f[0] <= aim < f[1]), frames[-1])
data[(payload[0] + payload[1]) // 2] ^= 0x10
open(sys.argv[2], "wb").write(bytes(data))
EOF
expect_cut "$work/flipped.rrrec" "check does not match"

# --- a killed run ----------------------------------------------------------------------------
mkdir "$work/kill"
"$game" --headless --autoplay --seed 5 --seconds 36000 --data-dir "$work/kill" \
    --trace "$work/kill.jsonl" --record "$work/kill.rrrec" 2>/dev/null &
pid=$!
sleep 1
kill -9 "$pid" 2>/dev/null || fail "the run to kill ended by itself"
wait "$pid" 2>/dev/null || true
"$game" --headless --replay "$work/kill.rrrec" --data-dir "$work/kill-play" \
    --trace "$work/kill-play.jsonl" 2>"$work/kill-play.err" ||
    fail "a killed run's record did not replay: $(cat "$work/kill-play.err")"
grep -q "no end mark: the run was stopped after frame" "$work/kill-play.err" ||
    fail "the killed record's end is not said: $(cat "$work/kill-play.err")"
# The kill may have come in the middle of the record's last frame, before its trace lines.
lines=$(wc -l <"$work/kill-play.jsonl")
killed=$(wc -l <"$work/kill.jsonl")
[ "$lines" -gt 10 ] || fail "the killed run's replay played only $lines lines"
[ "$killed" -lt "$lines" ] && lines=$killed
cmp -s <(head -n $(( lines - 1 )) "$work/kill.jsonl") <(head -n $(( lines - 1 )) "$work/kill-play.jsonl") ||
    fail "the killed run's replay went another way"

# --- an error keeps the session's record, which replays it ----------------------------------
cp -r "$(dirname "$game")/../assets" "$work/assets" 2>/dev/null ||
    cp -r "$(cd "$(dirname "$0")/../.." && pwd)/assets" "$work/assets"
python3 - "$work/assets/Scenes/main.json" <<'EOF'
import sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
open(path, "w", encoding="utf-8").write(text.replace('"objects"', '"objectz"', 1))
EOF
if "$game" --headless --autoplay --seed 1 --seconds 36000 --assets "$work/assets" \
    --data-dir "$work/err" --trace "$work/err.jsonl" 2>"$work/err.err"; then
    fail "a broken scene file did not stop the run"
fi
kept=$(sed -n 's/.*the record of this session is kept in \(.*\) with its trace$/\1/p' "$work/err.err")
[ -n "$kept" ] && [ -f "$kept/session.rrrec" ] && [ -f "$kept/trace.jsonl" ] ||
    fail "the error kept no record where it said: $(cat "$work/err.err")"
cmp -s "$kept/trace.jsonl" "$work/err.jsonl" || fail "the kept trace is not the run's"
tail -n 1 "$kept/trace.jsonl" | grep -q '"event":"error"' || fail "the kept trace does not end in the error"
if "$game" --headless --replay "$kept/session.rrrec" --assets "$work/assets" \
    --data-dir "$work/err-play" --trace "$work/err-play.jsonl" 2>/dev/null; then
    fail "the kept record's replay met no error"
fi
cmp -s "$work/err.jsonl" "$work/err-play.jsonl" ||
    fail "the kept record replays another way: $(diff "$work/err.jsonl" "$work/err-play.jsonl" | head -5)"
# Errors again and again keep only the newest few records.
for _ in $(seq 9); do
    "$game" --headless --autoplay --seed 1 --seconds 36000 --assets "$work/assets" \
        --data-dir "$work/err" 2>/dev/null && fail "a broken scene file did not stop the run"
done
kept_count=$(find "$work/err/kept" -mindepth 1 -maxdepth 1 -type d | wc -l)
[ "$kept_count" = 8 ] || fail "$kept_count records kept after ten errors, not the newest 8"
echo "replay: ok (a whole game's record: $size bytes)"
