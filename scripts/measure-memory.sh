#!/bin/sh
# Peak resident memory of scenes, in MB: each shown for a few seconds in an invisible window
# (SDL's offscreen driver, so the window's own renderer and texture copies count) and rendered
# once by the screenshot mode. Needs a built build/app/dragrace (a Release build measures what
# players get). Usage: scripts/measure-memory.sh [SCENE...]   (default: two_cars ui_demo art_sheet)
set -eu
cd "$(dirname "$0")/.."
bin=build/app/dragrace
[ -x "$bin" ] || { echo "measure-memory: build $bin first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
[ $# -gt 0 ] || set -- two_cars ui_demo art_sheet

peak() {  # peak resident MB of a command, from GNU time
  /usr/bin/time -v "$@" >/dev/null 2>"$tmp/time" || true
  awk -F: '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$tmp/time"
}

for scene in "$@"; do
  window=$(SDL_VIDEODRIVER=offscreen peak timeout 6 "$bin" --scene "$scene")
  shot=$(peak "$bin" --screenshot "$tmp/shot.png" --scene "$scene" --frames 3 --size 1280x720)
  echo "$scene: window ${window} MB, screenshot ${shot} MB"
done
