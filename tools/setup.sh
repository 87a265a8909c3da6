#!/usr/bin/env bash
# Installs every Debian package the build and the tests need; quick when all is present.
# `tools/setup.sh fuzz` installs what the fuzz targets need (clang and libFuzzer); tools/fuzz.sh
# calls it, also when tools/test.sh runs the targets.
set -euo pipefail

case "${1:-}" in
  "")
    packages=(cmake g++ make googletest libgtest-dev libbenchmark-dev mingw-w64
              wine wine32:i386 libcups2:i386 libxinerama1:i386 xvfb xserver-xephyr xdotool x11-utils imagemagick
              cups cups-client cups-bsd printer-driver-cups-pdf ghostscript poppler-utils
              fonts-wine fonts-urw-base35 fonts-wqy-microhei
              nsis zlib1g-dev libz-mingw-w64-dev libpng-dev pngcheck python3 locales) ;;
  fuzz)
    packages=(cmake make clang-14 libfuzzer-14-dev libclang-rt-14-dev zlib1g-dev) ;;
  *) echo "usage: tools/setup.sh [fuzz]" >&2; exit 2 ;;
esac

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
