#!/usr/bin/env bash
# A second run of the game on a data folder that a first run holds says so and exits without
# touching the folder's files; once the first has ended, the folder is free again.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
echo '{"KEY_SE": "False"}' >"$data/preferences.json"
"$game" --headless --scene debug_battle --autoplay --seconds 1000000 --data-dir "$data" \
  >/dev/null 2>&1 &
first=$!
# The first run holds the folder once it has opened it.
for _ in $(seq 100); do
  [ -e "$data/.lock" ] && break
  sleep 0.05
done
# The first run's rolling record grows as it plays: only that run may write it (a second run
# that moved it aside would leave session.previous.rrrec, which the listing shows).
listing() {
  find "$data" -mindepth 1 ! -name .lock ! -name out.txt ! -name err.txt ! -name session.rrrec \
    -printf '%P %s %T@ %m\n' |
    sort
}
before="$(listing)"
set +e
"$game" --headless --scene dev --seconds 1 --data-dir "$data" >"$data/out.txt" 2>"$data/err.txt"
code=$?
set -e
[ "$code" -ne 0 ] || { echo "a second run on a held folder exited 0" >&2; exit 1; }
grep -q "already running with the data folder $data" "$data/err.txt" ||
  { echo "unexpected message: $(cat "$data/err.txt")" >&2; exit 1; }
after="$(listing)"
[ "$before" = "$after" ] || { echo "the second run touched the folder" >&2; exit 1; }
kill "$first"
wait "$first" 2>/dev/null || true
first=""
"$game" --headless --scene dev --seconds 0.5 --data-dir "$data" >/dev/null 2>&1
