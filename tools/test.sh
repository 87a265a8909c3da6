#!/usr/bin/env bash
# Builds everything and runs every test: the host unit tests (ASan+UBSan), then the Wine-side
# tests, each program in its own Xvfb display and Wine prefix. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/build.sh all

echo "== host unit tests"
(cd build/host && ctest --output-on-failure -j"$(nproc)")

# Wine suites are GUI-timing sensitive: at most one per core, and never more than four at once.
wine_jobs=$(nproc); [ "$wine_jobs" -gt 4 ] && wine_jobs=4
echo "== Wine-side tests"
(cd build/win32 && ctest --output-on-failure -j"$wine_jobs")
