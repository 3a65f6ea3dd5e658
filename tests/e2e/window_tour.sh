#!/usr/bin/env bash
# A screenshot tour of every scene of the game in the real window (Xvfb), played by the
# autoplay bot at the headless game's fixed step: a first launch through the title, the
# prologue and tutorial, "main" and a few quests; then, from a save with everything cleared but
# the last quest, that quest, the ending and "main" again. Each scene must have been shot, and
# every shot must show a picture (many colours, no blank or single-colour frame), unless the
# game says the moment is dark on purpose: the trace's "shot" line marks a frame under an opaque
# black cover (the end of a game-over story) as "dark", and only such a frame may be all black.
# Usage: window_tour.sh GAME [SHOTS_DIR]   (SHOTS_DIR keeps the PNGs for looking at)
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
command -v xvfb-run >/dev/null || { echo "xvfb-run missing (scripts/setup installs it)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shots="${2:-$work/shots}"
mkdir -p "$shots" "$work/first" "$work/last"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# Mesa's GL driver leaks a few bytes and is unloaded before exit (see window_xvfb.sh).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

play() {  # play NAME SECONDS EXTRA...
    local name="$1" seconds="$2"
    shift 2
    mkdir -p "$shots/$name"
    if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --autoplay --fixed-step --unpaced \
        --seed 3 --seconds "$seconds" --scene-shots "$shots/$name" \
        --trace "$work/$name.jsonl" "$@" >"$work/$name.log" 2>&1; then
        echo "FAIL the $name run exited non-zero:" >&2
        tail -20 "$work/$name.log" >&2
        exit 1
    fi
}

# A first launch, far enough for two quests from "main".
play first 200 --data-dir "$work/first"

# Everything but the last quest cleared by a hero of level 99 with every ability mastered (so
# none is being learned); the count of cleared quests is kept off the dragons' multiples of 11
# so the last quest is chosen.
python3 - "$root/assets/GameData" "$work/last/preferences.json" <<'PY'
import glob, json, os, sys
data, out = sys.argv[1], sys.argv[2]
quests = [json.load(open(f, encoding="utf-8")) for f in glob.glob(os.path.join(data, "Quest/*.json"))]
cleared = sorted(q["id"] for q in quests if not q["isLast"])
count = len(cleared) + (1 if len(cleared) % 11 == 0 else 0)
hero = json.load(open(glob.glob(os.path.join(data, "PlayerBaseData/*.json"))[0], encoding="utf-8"))
entries = []
for ref in hero["abilityList"]:
    ability = json.load(open(os.path.join(data, "..", ref + ".json"), encoding="utf-8"))
    entries.append({"abilityId": ability["id"], "abilityPoint": ability["abilityReleasePoint"]})
zero = {k: 0 for k in ("maxHp", "attack", "defence", "magicAttack", "magicDefence")}
save = {"userId": "tour", "rebirthCount": 1, "clearedQuestIdList": cleared, "questCount": count,
        "finishedTutorial": True,
        "playerSaveData": {"id": hero["id"], "totalExperience": 99 ** 3,
                           "growBonousParameter": zero, "abilityExperienceDataList": entries,
                           "currentLearningAbilityId": -1}}
# No "HasReviewed": the ending asks for the review.
json.dump({"SaveData": json.dumps(save, separators=(",", ":"), ensure_ascii=False)},
          open(out, "w", encoding="utf-8"), ensure_ascii=False)
PY
play last 1500 --data-dir "$work/last" --until-ending

python3 - "$shots" "$work/first.jsonl" "$work/last.jsonl" <<'PY'
import json, os, subprocess, sys
shots, traces = sys.argv[1], sys.argv[2:]
problems = []
seen = []
dark = set()  # (run, file) of the frames the game covered in black on purpose
for trace in traces:
    run = os.path.basename(trace)[:-len(".jsonl")]
    for line in open(trace, encoding="utf-8"):
        e = json.loads(line)
        if e["event"] == "shot" and e["dark"]:
            dark.add((run, e["file"]))
        if e["event"] == "error":
            problems.append(f"{os.path.basename(trace)}: error {e['message']}")
        if e["event"] == "scene" and e["name"] not in seen:
            seen.append(e["name"])
want = ["launch", "opening0", "opening1", "main", "battle", "ending"]
for name in want:
    if name not in seen:
        problems.append(f"the bot never reached \"{name}\"")
# When each shot was taken, from the run's scene loads: 2 s into a visit, then every 20 s
# (GameRun's tour). A scene may close with a fade to black (the tutorial does), so a shot in the
# last 2 s before the next scene came is let off when dark, unless it is its visit's first.
def closing_shots(trace):
    events = [json.loads(line) for line in open(trace, encoding="utf-8")]
    loads = [e["t"] for e in events if e["event"] == "scene"]
    closing = []
    for i, t0 in enumerate(loads):
        last = i + 1 == len(loads)  # the run ended in it: it did not close
        t1 = events[-1]["t"] + 2.0 if last else loads[i + 1]
        at = t0 + 2.0
        first = True
        while at < t1:
            closing.append(not first and not last and t1 - at < 2.0)
            first = False
            at += 20.0
    return closing
shot_scenes = set()
count = 0
for run, trace in zip(["first", "last"], traces):
    closing = closing_shots(trace)
    for k, f in enumerate(sorted(os.listdir(os.path.join(shots, run)))):
        path = os.path.join(shots, run, f)
        scene = f[4:-4]
        shot_scenes.add(scene)
        count += 1
        # The number of distinct colours of the frame: a blank or single-colour frame has few.
        colours = int(subprocess.run(["identify", "-format", "%k", path], capture_output=True,
                                     text=True, check=True).stdout)
        on_purpose = (run, f) in dark or (k < len(closing) and closing[k])
        if colours < 16 and not on_purpose:
            problems.append(f"{run}/{f} shows {colours} colours: nothing drawn")
for name in want:
    if name not in shot_scenes:
        problems.append(f"no shot of \"{name}\"")
if problems:
    print("FAIL", *problems, sep="\n  ")
    sys.exit(1)
print(f"ok: {count} shots of {', '.join(want)} ({len(dark)} dark on purpose)")
PY
