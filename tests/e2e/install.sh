#!/usr/bin/env bash
# Installs the build into a staging folder and checks that the installed game stands on its own:
# it runs from another working folder on the staged assets (and fails, naming where it looked,
# once they are gone), the menu entry's command starts it, the icons have their sizes, and the
# desktop entry and the AppStream file validate.
# Usage: install.sh GAME BUILD_DIR   (CTest passes both)
set -euo pipefail
build="${2:?usage: install.sh GAME BUILD_DIR}"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "install test: $tool missing (run scripts/setup)" >&2; exit 1; }
done

stage="$out/stage"
cmake --install "$build" --prefix "$stage" >"$out/install.log"
id=com.rebirthroad.game
share="$stage/share"
for f in bin/rebirth-road share/rebirth-road/Scenes/debug_battle.json \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         share/doc/rebirth-road/copyright share/doc/rebirth-road/changelog.Debian.gz; do
  [ -f "$stage/$f" ] || { echo "install test: $f not installed" >&2; exit 1; }
done

# The changelog is read by Debian's tools: its first line names the package at the build's version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zcat "$stage/share/doc/rebirth-road/changelog.Debian.gz" | head -n 1 | grep -qF "rebirth-road ($version)" ||
  { echo "install test: the changelog does not begin with version $version" >&2; exit 1; }

# The icons: one a size, each the pixel art in whole pixels.
python3 "$here/iconcheck.py" "$id" "$share/icons/hicolor"

desktop="$share/applications/$id.desktop"
desktop-file-validate "$desktop"
appstreamcli validate --no-net --no-color "$share/metainfo/$id.metainfo.xml" >"$out/appstream.txt" || {
  cat "$out/appstream.txt" >&2
  exit 1
}
# The entry, the icon and the metainfo name one another.
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$share/icons/hicolor/48x48/apps/$icon.png" ] || { echo "install test: Icon=$icon not installed" >&2; exit 1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml"

# The menu entry's command, found on PATH as a desktop would, from a folder that is neither the
# build's nor the source's.
mkdir -p "$out/elsewhere"
cd "$out/elsewhere"
command=$(sed -n 's/^Exec=//p' "$desktop")
PATH="$stage/bin:$PATH" $command --headless --scene debug_battle --seconds 2 --stats \
  --data-dir "$out/data" --trace "$out/trace.jsonl" >"$out/run.txt"
frames=$(sed -n 's/^frames=//p' "$out/run.txt")
[ "${frames:-0}" -ge 100 ] || { echo "install test: the installed game drew ${frames:-no} frames" >&2; cat "$out/run.txt" >&2; exit 1; }
head -n 1 "$out/trace.jsonl" | grep -q '"event":"scene","name":"debug_battle"' ||
  { echo "install test: the trace does not begin with the first scene" >&2; cat "$out/trace.jsonl" >&2; exit 1; }

# Without its assets the installed game stops, naming each place it looked; --assets finds them
# wherever they went.
mv "$share/rebirth-road" "$out/moved-assets"
set +e
"$stage/bin/rebirth-road" --headless --scene debug_battle --seconds 0.5 --data-dir "$out/data" \
  2>"$out/err.txt"
code=$?
set -e
[ "$code" -ne 0 ] || { echo "install test: ran without its assets" >&2; exit 1; }
for place in "$share/rebirth-road" "$stage/bin/assets"; do
  grep -qF "$place" "$out/err.txt" || { echo "install test: the error does not name $place:" >&2; cat "$out/err.txt" >&2; exit 1; }
done
"$stage/bin/rebirth-road" --assets "$out/moved-assets" --headless --scene debug_battle \
  --seconds 0.5 --data-dir "$out/data"
echo "install test: passed ($frames frames from the installed game)"
