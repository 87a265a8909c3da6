#!/usr/bin/env bash
# Installs every Debian package the build and the tests need; quick when all is present.
set -euo pipefail

packages=(cmake g++ make googletest libgtest-dev libbenchmark-dev mingw-w64
          wine wine32:i386 libcups2:i386 xvfb xdotool x11-utils imagemagick
          cups cups-client cups-bsd printer-driver-cups-pdf ghostscript poppler-utils
          fonts-wine fonts-urw-base35
          nsis zlib1g-dev libz-mingw-w64-dev pngcheck python3)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get -o DPkg::Lock::Timeout=600 update -q
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
