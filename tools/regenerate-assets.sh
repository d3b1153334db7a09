#!/usr/bin/env bash
# Rebuilds every generated picture and sound under assets/ from the sources in tools/.
#
#   tools/regenerate-assets.sh           regenerate everything
#   tools/regenerate-assets.sh --check   regenerate, then fail if any checked-in file changed
#
# The output is the same, byte for byte, on every run: the generators use fixed seeds and no
# clock. A normal build needs none of this: the results are checked in.
set -euo pipefail

cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
elif [ $# -gt 0 ]; then
  echo "usage: tools/regenerate-assets.sh [--check]" >&2
  exit 2
fi

# Debian packages the generators use, installed only when missing.
need() {
  local command=$1 package=$2
  if ! command -v "$command" > /dev/null 2>&1; then
    echo "Installing $package for $command"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$package"
  fi
}
need python3 python3
need rsvg-convert librsvg2-bin
need g++ g++

# Sounds: a small C++ synthesiser.
mkdir -p build-tools
g++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Itools/sfx/src tools/sfx/src/*.cpp tools/sfx/main.cpp \
  -o build-tools/sfx
build-tools/sfx assets/Sounds

# Pictures: SVG sources written by the Python generators, rendered by rsvg-convert.
python3 tools/art/build.py --jobs 4
# Car templates: the object trees the game instantiates, written from the art manifests above.
python3 tools/cars/make_car_templates.py > /dev/null
# Map worlds: ground profiles, pieces, objects and scenery from each map's generation settings.
python3 tools/maps/make_maps.py > /dev/null

if [ $check -eq 1 ]; then
  if git rev-parse --git-dir > /dev/null 2>&1; then
    if ! git diff --quiet -- assets || [ -n "$(git status --porcelain -- assets)" ]; then
      echo "Regenerated assets differ from the checked-in ones:" >&2
      git status --short -- assets | head -40 >&2
      exit 1
    fi
    echo "Regenerated assets match the checked-in ones."
  else
    echo "--check needs a git checkout to compare against" >&2
    exit 2
  fi
fi
