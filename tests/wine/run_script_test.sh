#!/usr/bin/env bash
# Test of tools/run.sh as a new developer meets it: on a display of its own and in a copy of the
# booted prefix template (named through PICTROVE_WINEPREFIX), it builds only the program and its
# manual, says where its prefix is, that Pictrove runs, where its icon is and how to stop it; and
# Ctrl+C ends every process of that prefix.
#
# Usage: run_script_test.sh WINE_CACHE_DIR     (run by ctest from the win32 build directory)
set -uo pipefail
cache="$1"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/pictrove-run-script.XXXXXX") || exit 70
xvfb_pid=""
script_pid=""
prefix="$work/prefix"
cleanup() {
  [ -n "$script_pid" ] && kill "$script_pid" 2>/dev/null
  if [ -d "$prefix" ]; then
    WINEPREFIX="$prefix" timeout 20 wineserver -k >/dev/null 2>&1
    WINEPREFIX="$prefix" timeout 20 wineserver -w >/dev/null 2>&1
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

passes=0
failures=0
check() {   # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then
    echo "ok: $what"; passes=$((passes + 1))
  else
    echo "FAILED: $what"; failures=$((failures + 1))
  fi
}

"$source_dir/tools/wine/run-wine-test" --cache "$cache" --prepare || exit 70
cp -a "$cache/template" "$prefix" || exit 70

: >"$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do grep -q '^[0-9]' "$work/displayfd" && break; sleep 0.05; done
grep -q '^[0-9]' "$work/displayfd" || { echo "Xvfb did not start"; exit 70; }
export DISPLAY=":$(head -n1 "$work/displayfd" | tr -d '[:space:]')"

# The script in the background, as a developer's terminal holds it: with job control on it gets a
# process group of its own and keeps SIGINT (a background job without job control ignores it), so
# the Ctrl+C below reaches it as a terminal's would.
set -m
PICTROVE_WINEPREFIX="$prefix" bash "$source_dir/tools/run.sh" </dev/null >"$work/out" 2>&1 &
script_pid=$!
set +m
for _ in $(seq 1 240); do
  grep -q "Pictrove is running" "$work/out" && break
  kill -0 "$script_pid" 2>/dev/null || break
  sleep 0.5
done
cat "$work/out"

check "it says Pictrove is running" grep -q "^Pictrove is running\." "$work/out"
check "it names its prefix and the override" grep -qF "Wine prefix: $prefix (set PICTROVE_WINEPREFIX to use another)" "$work/out"
check "it says where the icon is" grep -q "Its icon is at the right end of the taskbar" "$work/out"
check "it says how to stop it" grep -q "To stop it: \"Quit\" in its window or \"Quit Pictrove\" in the icon's menu, or Ctrl+C here." "$work/out"
# Only the program, its libraries and the manual: no test program, no setup.
built=$(sed -n 's/.*Built target \([A-Za-z0-9_]*\).*/\1/p' "$work/out" | sort -u | tr '\n' ' ')
check "it builds only what it runs (built: $built)" bash -c '! grep -Eq "_tests|installer|bench|gtest" <<<"$1" && grep -qw Pictrove <<<"$1" && grep -qw manual <<<"$1"' _ "$built"
# Its main window is recorded in that prefix's settings (the instance value), its folder as AppPath.
check "the program runs in that prefix" bash -c 'WINEPREFIX="$1" wine reg query "HKCU\\Software\\Talvenor\\Pictrove" 2>/dev/null | tr -d "\r" > "$2/settings.txt"; grep -Eq "Pictrove[[:space:]]+REG_DWORD[[:space:]]+0x0*[1-9a-f]" "$2/settings.txt" && grep -q "AppPath.*build" "$2/settings.txt"' _ "$prefix" "$work"

# Ctrl+C: the script ends the prefix's processes and itself.
kill -INT -- "-$script_pid" 2>/dev/null
ended=0
for _ in $(seq 1 40); do
  if ! kill -0 "$script_pid" 2>/dev/null; then ended=1; break; fi
  sleep 0.5
done
check "Ctrl+C ends the script" test "$ended" -eq 1
# No Wine server is left for that prefix (wineserver -k fails when none runs).
WINEPREFIX="$prefix" timeout 20 wineserver -w >/dev/null 2>&1
check "Ctrl+C ends Pictrove and its prefix's processes" bash -c '! WINEPREFIX="$1" wineserver -k 2>/dev/null' _ "$prefix"
script_pid=""

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
