#!/usr/bin/env bash
# Builds everything and runs every test: the host unit tests (ASan+UBSan), every fuzz target for
# a short time, then the Wine-side tests, each program in its own Xvfb display and Wine prefix.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/build.sh all

echo "== host unit tests"
(cd build/host && ctest --output-on-failure -j"$(nproc)")

# The fuzz targets on the committed seeds, side by side, for a bounded time each; a crash or a
# broken check fails the run (tools/fuzz.sh installs clang through tools/setup.sh fuzz).
echo "== fuzz targets, ${FUZZ_SECONDS:-20} s each"
FUZZ_RUNS=0 FUZZ_SECONDS="${FUZZ_SECONDS:-20}" bash tools/fuzz.sh

# Wine suites are GUI-timing sensitive: at most one per core, and never more than four at once.
wine_jobs=$(nproc); [ "$wine_jobs" -gt 4 ] && wine_jobs=4
echo "== Wine-side tests"
(cd build/win32 && ctest --output-on-failure -j"$wine_jobs")
