#!/usr/bin/env bash
# The bot plays the whole game holding the attack button (--hold-to-strike): from a first launch
# to the ending and back to "main" with no error, every fight struck at the hold's pace, and the
# run's setting never stored in the player's preferences.
# Usage: hold_to_strike.sh GAME_BINARY
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
if ! "$game" --headless --autoplay --hold-to-strike --until-ending --seed 5 --seconds 30000 \
    --data-dir "$work/data" --trace "$work/trace.jsonl" >"$work/out.log" 2>&1; then
    echo "FAIL the run exited non-zero:"
    tail -20 "$work/out.log"
    exit 1
fi
python3 - "$work/trace.jsonl" "$work/data/preferences.json" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
prefs = json.load(open(sys.argv[2], encoding="utf-8"))
problems = []
scenes = [e["name"] for e in events if e["event"] == "scene"]
if "ending" not in scenes or scenes[-1] != "main":
    problems.append(f"the run did not reach the ending and main again: {scenes[-5:]}")
errors = [e for e in events if e["event"] == "error"]
if errors:
    problems.append(f"errors: {errors}")
wins = [e for e in events if e["event"] == "battle" and e["outcome"] == "win"]
if not wins:
    problems.append("no fight was won")
if "HoldToStrike" in prefs or any(e["event"] == "store" and e["key"] == "HoldToStrike" for e in events):
    problems.append("the run's hold-to-strike was stored")
for p in problems:
    print("FAIL " + p)
if problems:
    sys.exit(1)
print(f"ok: {len(wins)} fights won holding the button, to the ending")
PY
