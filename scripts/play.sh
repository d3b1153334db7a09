#!/usr/bin/env bash
# Starts the game in a window, or the headless demo when no display is there.
set -euo pipefail
game="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running the headless demo instead of the window."
  exec "$game" --headless
fi
exec "$game"
