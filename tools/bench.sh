#!/usr/bin/env bash
# The benchmarks in one run, each printing its figures as ratios against its baseline, with the
# machine's load before and after:
#   convert  the colour conversion on the host and as the 32-bit build under Wine (3840x2160, a
#            desktop-like picture and noise), then ImageMagick doing the same reductions on the same
#            pixels, as a user would compare
#   capture  a whole 1920x1080 capture inside the process under Wine (tools/wine/bench-capture), each
#            replacing the one before and then each the first after start, with the file system's
#            calls timed apart from the program's own share; then the peak working set of a
#            3840x2160 capture in every mode, the first and one replacing one of its size and mode
#   startup  start-up to the tray icon under Wine at 1024x768 and 1920x1080, against a program that
#            imports the same DLLs, opens a dialog and adds a tray icon
#   png      PNG encoding on the host against libpng at level 6 and ImageMagick, then the file
#            sizes of a real screenshot (a 1920x1080 Wine desktop with a few programs open) in
#            every mode against ImageMagick's
#   monitors grab and conversion of one monitor of a 3840x2160 + 1920x1080 desktop against a single
#            3840x2160 monitor, under Wine (tools/wine/bench-monitors)
#   soak     a thousand captures through the real Pictrove.exe under Wine (hot-key, rectangle, the
#            numbered save and Copy, every fifth cancelled, every tenth adjusted): its handles,
#            windows and private memory against the figures after the first ten, every file
#            checked against the screen (--captures N for another count)
#   size     the bytes of the Release Pictrove.exe against the 150 KB target, and of its sections
#
# Usage: tools/bench.sh [all|convert|capture|startup|png|monitors|soak|size]... [--runs N] [--captures N]
# Not part of the test run. Builds build/host (as tools/build.sh does) and build/win32-bench (Release).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=15
captures=1000
parts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --captures) captures="$2"; shift 2 ;;
    all|convert|capture|startup|png|monitors|soak|size) parts+=("$1"); shift ;;
    *) echo "usage: tools/bench.sh [all|convert|capture|startup|png|monitors|soak|size]... [--runs N] [--captures N]" >&2; exit 2 ;;
  esac
done
[ ${#parts[@]} -eq 0 ] && parts=(all)
[[ " ${parts[*]} " == *" all "* ]] && parts=(convert capture startup png monitors soak size)

load() { echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) ($1)"; }
bench="$PWD/build/win32-bench"
cache="$bench/wine-cache"

build_win32() {
  cmake -S . -B "$bench" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$bench" -j"$(nproc)" --target "$@" >/dev/null
}

# Milliseconds of a command: the median of three runs.
median_ms() {
  local times=() i start
  for i in 1 2 3; do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}

convert_part() {
  [ -d build/host ] || cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/host -j"$(nproc)" --target convert_bench >/dev/null
  build_win32 convert_bench
  local pictures host_out
  pictures=$(mktemp -d)
  host_out="$pictures/host.txt"
  echo "== colour conversion, host"
  load before
  build/host/convert_bench --runs "$runs" --pictures "$pictures" | tee "$host_out"
  echo
  echo "== colour conversion, 32-bit build under Wine"
  load before
  tools/wine/run-wine-test --cache "$cache" --timeout 900 -- "$bench/wine-bench/convert_bench.exe" --runs "$runs" |
    tr -d '\r'
  echo
  echo "== ImageMagick, the same reductions on the same pixels ($(convert -version | head -1 | cut -d' ' -f2-3))"
  load before
  # The same weights for grey (B + 5 G + 2 R) / 8, and its midpoint for black and white; the palette
  # modes map each pixel to the nearest entry of the same palette, without dithering.
  local weights="0.25 0.625 0.125 0.25 0.625 0.125 0.25 0.625 0.125"
  local size mode ours whole read_only
  size=3840x2160   # the benchmark's own size
  printf '  %-8s %-10s %12s %14s %16s %10s\n' picture mode "ours (ms)" "convert (ms)" "less reading" "ratio"
  for picture in desktop noise; do
    local in=(-size "$size" -depth 8 "bgra:$pictures/$picture.bgra" -alpha off)
    read_only=$(median_ms convert "${in[@]}" null:)
    for mode in Grayscale "1 Bit" "4 Bit" "8 Bit" "24 Bit"; do
      case "$mode" in
        Grayscale) whole=$(median_ms convert "${in[@]}" -color-matrix "$weights" gray:/dev/null) ;;
        "1 Bit")   whole=$(median_ms convert "${in[@]}" -color-matrix "$weights" -threshold 50% mono:/dev/null) ;;
        "4 Bit")   whole=$(median_ms convert "${in[@]}" +dither -remap "$pictures/palette16.ppm" null:) ;;
        "8 Bit")   whole=$(median_ms convert "${in[@]}" +dither -remap "$pictures/palette256.ppm" null:) ;;
        "24 Bit")  whole=$(median_ms convert "${in[@]}" bgr:/dev/null) ;;
      esac
      # Ours: the whole ConvertCapture into fresh blocks, from the host run above.
      ours=$(awk -v p="$picture picture" -v m="\"$mode\"" '
        index($0, p) == 1 { inp = 1; next } /picture/ { inp = 0 }
        inp && index($0, "  " m) == 1 { inm = 1; next } inp && /^  "/ { inm = 0 }
        inp && inm && /ConvertCapture, fresh/ { print $3; exit }' "$host_out")
      awk -v p="$picture" -v m="$mode" -v o="$ours" -v w="$whole" -v r="$read_only" \
        'BEGIN { printf "  %-8s %-10s %12s %14d %16d %9.0fx\n", p, m, o, w, w - r, (w - r) / o }'
    done
    echo "  ($picture: 'convert <picture> null:' alone, the reading, took $read_only ms)"
  done
  echo "  (convert: the whole command, median of 3; ours: ConvertCapture into fresh blocks, host, above)"
  load after
  rm -rf "$pictures"
}

capture_part() {
  # Each capture replacing the one before, as a user's next capture; then, as the baseline, every
  # capture the first after start (the buffer cleared before it, all its blocks fresh).
  echo "== whole capture under Wine, each replacing the one before"
  tools/wine/bench-capture --build "$bench" -- --runs "$((runs < 21 ? 21 : runs))"
  load after
  echo "== whole capture under Wine, every capture the first after start"
  tools/wine/bench-capture --build "$bench" -- --runs "$((runs < 21 ? 21 : runs))" --first
  load after
  # The peak working set of one whole-screen capture at 3840x2160, a process per colour mode.
  echo "== peak working set of a 3840x2160 capture under Wine"
  local mode
  for mode in 1 2 3 4 5; do
    PICTROVE_DESKTOP=3840x2160 tools/wine/run-wine-test --cache "$cache" --timeout 300 \
      -- "$bench/wine-bench/capture_bench.exe" --peak "$mode" | tr -d '\r'
  done
  # The same with a capture of that screen and mode in the buffer before it.
  for mode in 1 2 3 4 5; do
    PICTROVE_DESKTOP=3840x2160 tools/wine/run-wine-test --cache "$cache" --timeout 300 \
      -- "$bench/wine-bench/capture_bench.exe" --peak "$mode" --next | tr -d '\r'
  done
  load after
}

monitors_part() {
  echo "== one monitor of two under Wine"
  tools/wine/bench-monitors --build "$bench" -- --runs "$((runs < 21 ? 21 : runs))"
  load after
}

startup_part() {
  build_win32 Pictrove startup_bench tray_app
  local size
  for size in 1024x768 1920x1080; do
    echo "== start-up to the tray icon under Wine, $size"
    load before
    PICTROVE_DESKTOP=$size tools/wine/run-wine-test --cache "$cache" --timeout 900 --exe "$bench/Pictrove.exe" \
      -- "$bench/wine-bench/startup_bench.exe" --runs "$((runs < 21 ? 21 : runs))" | tr -d '\r'
    load after
  done
}

png_part() {
  [ -d build/host ] || cmake -S . -B build/host -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build build/host -j"$(nproc)" --target pictrove_png_bench >/dev/null
  build_win32 Pictrove
  echo "== PNG encoding on the host ($(nproc) processors)"
  load before
  build/host/pictrove_png_bench --rounds "$runs"
  echo
  # A real screenshot: Wine's notepad, registry editor, task manager, file manager and Pictrove's
  # main window on a 1920x1080 desktop, as the harness's screenshot of the display shows them.
  local shot exe
  shot=$(mktemp --suffix=.png)
  exe="Z:$(realpath "$bench/Pictrove.exe" | tr / '\\')"
  PICTROVE_DESKTOP=1920x1080 PICTROVE_SHOT="$shot" tools/wine/run-wine-test --cache "$cache" --timeout 120 \
    --exe "$bench/Pictrove.exe" -- cmd /c "start notepad C:\\windows\\win.ini & start regedit & start taskmgr & \
      start $exe & ping -n 2 127.0.0.1 >nul & start winefile & \
      ping -n 6 127.0.0.1 >nul" >/dev/null 2>&1
  build/host/pictrove_png_bench --screenshot "$shot"
  rm -f "$shot"
}

soak_part() {
  build_win32 Pictrove soak_bench
  echo "== soak under Wine"
  load before
  tools/wine/run-wine-test --cache "$cache" --timeout 3600 --exe "$bench/Pictrove.exe" \
    -- "$bench/wine-bench/soak_bench.exe" --captures "$captures" | tr -d '\r'
  load after
}

# A figure, not a check: the file's bytes as built, and what each section holds in it (raw sizes,
# each padded to the file's 512-byte alignment).
size_part() {
  build_win32 Pictrove
  local bytes
  bytes=$(stat -c %s "$bench/Pictrove.exe")
  echo "== size of Pictrove.exe (Release)"
  echo "Pictrove.exe $bytes bytes: $(awk -v b="$bytes" 'BEGIN { printf "%.2fx", b / 153600 }') the 150 KB target (153600 bytes)"
  local index name hex rest
  i686-w64-mingw32-objdump -h "$bench/Pictrove.exe" | while read -r index name hex rest; do
    if [[ "$index" =~ ^[0-9]+$ && "$name" != .bss ]]; then
      printf '  %-8s %7d\n' "$name" "$((16#$hex))"
    fi
  done
}

for part in "${parts[@]}"; do
  "${part}_part"
  echo
done
