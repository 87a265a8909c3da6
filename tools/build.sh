#!/usr/bin/env bash
# Configures and builds both configurations: build/host (portable code, unit tests, benchmark)
# and build/win32 (Pictrove.exe and the Wine-side test programs).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

build_host() {
  cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/host -j"$jobs"
}
build_win32() {
  cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/win32 -j"$jobs"
}

case "${1:-all}" in
  host)  build_host ;;
  win32) build_win32 ;;
  all)   build_host; build_win32 ;;
  *) echo "usage: tools/build.sh [host|win32|all]" >&2; exit 2 ;;
esac
