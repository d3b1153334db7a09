#!/usr/bin/env bash
# Starts the game in a window, or the headless demo when no display is there.
set -u
game="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo instead of the window."
  exec "$game" --headless
fi
"$game"
status=$?
# The window mode exits with 1 when it cannot open a window (a display variable that leads nowhere).
if [ "$status" -eq 1 ]; then
  echo "No usable display: running the headless demo instead of the window."
  exec "$game" --headless
fi
exit "$status"
