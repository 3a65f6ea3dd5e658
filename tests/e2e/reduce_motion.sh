#!/usr/bin/env bash
# Reduce motion takes away movement, never time: the bot plays the whole game headless twice
# with the same seed, once with the setting stored, and the two traces (every scene change,
# store, music and effect call with its game time, every fight's outcome) are the same line for
# line, the new player's random user id aside.
# Usage: reduce_motion.sh GAME_BINARY
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/plain" "$work/reduced"
printf '{"ReduceMotion":"True"}' >"$work/reduced/preferences.json"

for run in plain reduced; do
    if ! "$game" --headless --autoplay --until-ending --seed 11 --seconds 20000 \
        --data-dir "$work/$run" --trace "$work/$run.jsonl" >"$work/$run.log" 2>&1; then
        echo "FAIL the $run run exited non-zero:"
        tail -20 "$work/$run.log"
        exit 1
    fi
done

python3 - "$work/plain.jsonl" "$work/reduced.jsonl" <<'PY'
import re, sys

def lines(path):
    out = []
    for line in open(path, encoding="utf-8"):
        out.append(re.sub(r'userId\\*":\\*"[0-9a-f-]+', "userId", line.rstrip("\n")))
    return out

plain, reduced = lines(sys.argv[1]), lines(sys.argv[2])
if not any('"event":"scene","name":"ending"' in l for l in plain):
    print("FAIL the plain run never reached the ending")
    sys.exit(1)
for i, (a, b) in enumerate(zip(plain, reduced)):
    if a != b:
        print(f"FAIL line {i + 1} differs with reduced motion:\n  plain:   {a[:300]}\n  reduced: {b[:300]}")
        sys.exit(1)
if len(plain) != len(reduced):
    print(f"FAIL the traces differ in length: {len(plain)} lines plain, {len(reduced)} reduced")
    sys.exit(1)
print(f"ok: {len(plain)} trace lines alike")
PY
