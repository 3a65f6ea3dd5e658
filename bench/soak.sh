#!/usr/bin/env bash
# Soak benchmark: hours of simulated play by the autoplay bot on the headless backend, watching
# the resident memory of the game from outside. Memory should stay flat: the figures at the start
# and at the end should agree within about 1 MB. The session's rolling record in the data folder
# should stay within its bound (GameRun::kSessionRecordBound, 4 MiB); its size is printed. A
# benchmark, not a test: it asserts nothing.
#
#   bench/soak.sh [HOURS] [GAME]      default 10 simulated hours, build/rebirth-road
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:-10}"
game="${2:-build/rebirth-road}"
seconds=$((hours * 3600))
data=$(mktemp -d)
samples=$(mktemp)
trap 'rm -rf "$data" "$samples"' EXIT

start=$(date +%s.%N)
"$game" --headless --scene debug_battle --autoplay --seconds "$seconds" --stats \
  --data-dir "$data" >"$data/out.txt" 2>"$data/err.txt" &
pid=$!
# One sample of VmRSS (kB) every quarter second, with the wall time it was taken at.
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(date +%s.%N) $rss" >>"$samples"
  sleep 0.25
done
wait "$pid"
end=$(date +%s.%N)

awk -v start="$start" -v end="$end" -v hours="$hours" '
  { t[NR] = $1 - start; r[NR] = $2; if ($2 > peak) peak = $2 }
  END {
    # "Start": the first sample at least one second in, once the scene and clips are loaded.
    first = 1
    while (first < NR && t[first] < 1.0) first++
    printf "simulated_hours=%s\nwall_s=%.1f\n", hours, end - start
    printf "rss_start_kb=%d (at %.1f s)\nrss_end_kb=%d (at %.1f s)\n", r[first], t[first], r[NR], t[NR]
    printf "rss_growth_kb=%d\nrss_peak_sampled_kb=%d\nsamples=%d\n", r[NR] - r[first], peak, NR
  }' "$samples"
grep -E '^(frames|peak_rss_kb)=' "$data/out.txt" || true
echo "session_record_bytes=$(stat -c %s "$data/session.rrrec" 2>/dev/null || echo none)"
