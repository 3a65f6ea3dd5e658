#!/usr/bin/env bash
# The web build's end-to-end test, for CI: builds the web version, installs the test's driver
# (puppeteer-core, from the lock file; it drives the system's Chromium and downloads no
# browser), and plays the game in headless Chromium as a phone with touch.
# RR_WEB_BUILD names the build folder (default: build-web in the clone).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${RR_WEB_BUILD:-$root/build-web}"

"$root/scripts/web" --build-only --out "$build"

cd "$here"
if ! cmp -s package-lock.json node_modules/.rr-installed-lock 2>/dev/null; then
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.rr-installed-lock
fi
[ -z "${RR_WEB_PERF:-}" ] || node perf.mjs "$build/site" --figures "$build/perf-figures.json"
exec node e2e.mjs "$build/site" --figures "$build/e2e-figures.json"
