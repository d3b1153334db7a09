#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libopenal-dev libvorbis-dev libogg-dev libpng-dev
  libbox2d-dev libpugixml-dev libenet-dev libsqlite3-dev nlohmann-json3-dev
  clang libclang-rt-dev  # make fuzz: libFuzzer comes with clang's runtime libraries
  nftables vde-switch vde-wirefilter  # the multiplayer tests' network lab
  xvfb  # the two-windows race's virtual display
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
