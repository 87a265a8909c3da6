#!/usr/bin/env bash
# Builds Pictrove and starts it under Wine: on the current X display, or with --desktop in a
# 1024x768 Wine virtual desktop. Uses its own 32-bit prefix (~/.local/share/pictrove/wine).
set -euo pipefail
cd "$(dirname "$0")/.."

desktop=0
[ "${1:-}" = "--desktop" ] && desktop=1

bash tools/setup.sh
bash tools/build.sh win32

if [ -z "${DISPLAY:-}" ]; then
  echo "No X display: run this inside an X session (or set DISPLAY)." >&2
  exit 1
fi

export WINEARCH=win32
export WINEPREFIX="${PICTROVE_WINEPREFIX:-$HOME/.local/share/pictrove/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i
  # Wine's own fonts, "MS Sans Serif" among them; without them dialog text is measured too wide.
  cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # The About page's link is set in "Times New Roman"; URW's Nimbus Roman has the same metrics.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v "Times New Roman" /t REG_SZ /d "Nimbus Roman" /f >/dev/null
fi

# An installer would record the program's folder; this script is ours.
exe_dir=$(winepath -w "$PWD/build/win32")
wine reg add 'HKCU\Software\Talvenor\Pictrove' /v AppPath /t REG_SZ /d "$exe_dir" /f >/dev/null

if [ "$desktop" -eq 1 ]; then
  exec wine explorer /desktop=Pictrove,1024x768 "$exe_dir\\Pictrove.exe"
fi
exec wine "$PWD/build/win32/Pictrove.exe"
