#!/usr/bin/env bash
# The files a run is told to write, and where its data goes: a trace or a screenshot that cannot
# be written (a full disk) fails the run with a clear error; a trace that names one of the game's
# own files is refused before anything is opened; a relative XDG_DATA_HOME is ignored, as the XDG
# rules say, so the save does not move with the working folder.
set -euo pipefail
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_failure NAME MESSAGE -- ARGS...: the run exits non-zero and says MESSAGE.
expect_failure() {
  local name="$1" message="$2"
  shift 3
  set +e
  "$game" "$@" >"$work/out.txt" 2>"$work/err.txt"
  local code=$?
  set -e
  [ "$code" -ne 0 ] || fail "$name: exited 0"
  grep -qF -- "$message" "$work/err.txt" || fail "$name: no \"$message\" in: $(cat "$work/err.txt")"
}

data="$work/data"
"$game" --headless --autoplay --seconds 12 --data-dir "$data" >/dev/null 2>&1
[ -s "$data/preferences.json" ] || fail "no preference file after a first run"
cp "$data/preferences.json" "$work/before.json"
ln -s "$data/preferences.json" "$work/link.jsonl"

expect_failure "trace on a full disk" "--trace /dev/full: cannot be written (No space left on device)" \
  -- --headless --scene dev --seconds 1 --data-dir "$data" --trace /dev/full
expect_failure "screenshot on a full disk" "screenshot /dev/full: nothing was written" \
  -- --scene dev --seconds 1.5 --screenshot 1 /dev/full --data-dir "$data"
expect_failure "trace on the preference file" "is the game's own file in its data folder" \
  -- --headless --seconds 1 --data-dir "$data" --trace "$data/preferences.json"
expect_failure "trace through a link to it" "is the game's own file in its data folder" \
  -- --headless --seconds 1 --data-dir "$data" --trace "$work/link.jsonl"
expect_failure "trace on the backup by another spelling" "is the game's own file" \
  -- --headless --seconds 1 --data-dir "$data" --trace "$data/./preferences.json.bak"
cmp -s "$data/preferences.json" "$work/before.json" || fail "a refused trace changed the save"

# A relative XDG_DATA_HOME: the data goes to the home's default folder, not under the cwd.
mkdir -p "$work/home" "$work/cwd"
(cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME=relative/share \
  "$game" --headless --autoplay --seconds 12 >/dev/null 2>&1)
[ ! -e "$work/cwd/relative" ] || fail "the data went under the working folder"
[ -s "$work/home/.local/share/RebirthRoad/RebirthRoad/preferences.json" ] ||
  fail "no preference file in the home's data folder: $(find "$work/home" -type f)"
echo "ok"
