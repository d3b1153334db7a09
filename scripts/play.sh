#!/usr/bin/env bash
# Starts the game in a window, or an autopiloted headless race when no display is there.
set -u
game="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: an autopiloted race in the terminal instead of the window (on a desktop, make play opens the game)."
  exec "$game" --headless --race
fi
"$game"
status=$?
# The window mode exits with 1 when it cannot open a window (a display variable that leads nowhere).
if [ "$status" -eq 1 ]; then
  echo "No usable display: an autopiloted race in the terminal instead of the window (on a desktop, make play opens the game)."
  exec "$game" --headless --race
fi
exit "$status"
