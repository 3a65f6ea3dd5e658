#!/usr/bin/env python3
"""Kills a saving driver with SIGKILL at random moments and checks the store after each kill.

After every kill the store must open and hold the last save the driver reported complete, or
the one after it (a save can be complete on disk before it is reported). A kill between the
save's two renames leaves only the backup, which then holds the last completed save. Prints the
figures of the run; exits 1 on the first failure.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def check(driver, folder):
    out = subprocess.run([driver, "check", folder], capture_output=True, text=True, timeout=30)
    if out.returncode != 0:
        return None, out.stderr.strip()
    return out.stdout.split(), ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--max-delay-ms", type=float, default=40.0)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    folder = tempfile.mkdtemp(prefix="rr_kill_")
    started = time.monotonic()
    last = 0  # the last save reported complete
    saves = 0
    ahead = 0  # kills after which the store held one save more than reported
    tmp_left = 0
    from_backup = 0  # kills after which only the backup was there
    try:
        for kill in range(1, args.kills + 1):
            with open(os.path.join(folder, "out.txt"), "wb") as out:
                proc = subprocess.Popen([args.driver, "save", folder], stdout=out,
                                        stderr=subprocess.PIPE)
                time.sleep(rng.uniform(0.0, args.max_delay_ms) / 1000.0)
                proc.send_signal(signal.SIGKILL)
                _, err = proc.communicate()
            if proc.returncode != -signal.SIGKILL:
                print(f"kill {kill}: the driver ended by itself ({proc.returncode}): "
                      f"{err.decode(errors='replace').strip()}", file=sys.stderr)
                return 1
            with open(os.path.join(folder, "out.txt"), "rb") as out:
                lines = out.read().decode().split()
            if lines:
                saves += int(lines[-1]) - last
                last = int(lines[-1])
            tmp_left += os.path.exists(os.path.join(folder, "preferences.json.tmp"))
            result, problem = check(args.driver, folder)
            if result is None:
                print(f"kill {kill}: the store does not open: {problem}", file=sys.stderr)
                return 1
            if last == 0 and result == ["none"]:
                continue
            stored, source = int(result[0]), result[1]
            from_backup += source == "backup"
            if stored not in (last, last + 1):
                print(f"kill {kill}: stored {stored} from the {source}, last completed {last}",
                      file=sys.stderr)
                return 1
            if stored == last + 1:
                ahead += 1
                last = stored
        elapsed = time.monotonic() - started
        print(f"kills={args.kills} seed={seed} saves_completed={saves} "
              f"stored_ahead_of_report={ahead} opened_from_backup={from_backup} "
              f"tmp_left_by_kill={tmp_left} "
              f"wall_s={elapsed:.1f}")
        return 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
