#!/usr/bin/env bash
# The kill test: a driver saves in a loop and is killed with SIGKILL at random moments; after
# each kill the store must open with the last completed save or a newer one.
#   kill_save.sh GAME [KILLS]   (the driver rr_save_loop lies beside the game binary)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
driver="$(dirname "$1")/rr_save_loop"
exec python3 "$here/kill_save.py" "$driver" --kills "${2:-${RR_KILLS:-300}}"
