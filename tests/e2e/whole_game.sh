#!/usr/bin/env bash
# The autoplay bot plays the whole game headless, from a first launch (no save) through the
# title, both tutorial scenes, main and its quests, every dragon and the last quest to the
# ending and back to "main"; the trace must show the scenes in the order the game moves
# between them, the tutorial finished, every dragon of the catalogue met before the ending,
# the last quest cleared, the review answer stored and no error.
# Usage: whole_game.sh GAME_BINARY [FLAGS...]   (FLAGS go to the game: "--lang en" plays the
# same game in English; without the English tables in the assets that run is skipped, status 77)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="$1"
shift
flags=("$@")
for ((i = 0; i + 1 < ${#flags[@]}; i++)); do
    if [ "${flags[i]}" = "--lang" ] && [ "${flags[i + 1]}" != "ja" ] &&
        [ ! -d "$root/assets/Lang/${flags[i + 1]}" ]; then
        echo "SKIP no tables of \"${flags[i + 1]}\" in assets/Lang"
        exit 77
    fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"

if ! "$game" --headless --autoplay --until-ending --seed 7 --seconds 20000 ${flags[@]+"${flags[@]}"} \
    --data-dir "$work/data" --trace "$work/trace.jsonl" >"$work/out.log" 2>&1; then
    echo "FAIL the run exited non-zero:"
    tail -20 "$work/out.log"
    exit 1
fi

python3 - "$work/trace.jsonl" "$root/assets/GameData/Quest" <<'PY'
import json, os, sys

trace, quests = sys.argv[1], sys.argv[2]
events = [json.loads(line) for line in open(trace, encoding="utf-8")]
problems = []

# The moves the scene graph allows (a first launch takes the tutorial).
allowed = {None: {"launch"}, "launch": {"opening0"}, "opening0": {"opening1"},
           "opening1": {"main"}, "main": {"battle"}, "battle": {"main", "ending"},
           "ending": {"main"}}
scenes = [e["name"] for e in events if e["event"] == "scene"]
previous = None
for name in scenes:
    if name not in allowed.get(previous, set()):
        problems.append(f"scene {previous} -> {name} is not a move of the game")
    previous = name
if "ending" not in scenes:
    problems.append("the ending was never reached")
elif scenes[-1] != "main" or scenes[-2] != "ending":
    problems.append(f"the run did not end back in main after the ending: {scenes[-3:]}")

saves = [json.loads(e["value"]) for e in events if e["event"] == "store" and e["key"] == "SaveData"]
if not any(s.get("finishedTutorial") for s in saves):
    problems.append("the tutorial was never stored as finished")

ending_at = next(e["t"] for e in events if e["event"] == "scene" and e["name"] == "ending") \
    if "ending" in scenes else float("inf")
battles = [e for e in events if e["event"] == "battle" and e["t"] < ending_at]
dragons = set()
last = None
for name in os.listdir(quests):
    q = json.load(open(os.path.join(quests, name), encoding="utf-8"))
    if q["isEmergency"]:
        dragons.add(q["id"])
    if q["isLast"]:
        last = q["id"]
met = {e["quest"] for e in battles if e["emergency"]}
if met != dragons:
    problems.append(f"dragons met before the ending: {sorted(met)}, of {sorted(dragons)}")
if not any(e["quest"] == last and e["outcome"] == "win" for e in battles):
    problems.append(f"the last quest ({last}) was not cleared")
if not any(e["event"] == "store" and e["key"] == "HasReviewed" for e in events):
    problems.append('"HasReviewed" was never stored')
for e in events:
    if e["event"] == "error":
        problems.append(f"error in the trace: {e['message']}")

if problems:
    print("FAIL " + "\nFAIL ".join(problems))
    sys.exit(1)
print(f"ok   whole game: {len(battles)} fights, ending at {ending_at:.0f} s of game time, "
      f"{sum(1 for e in battles if e['outcome'] == 'loss')} rebirths")
PY
