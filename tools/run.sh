#!/usr/bin/env bash
# Builds Pictrove.exe and its manual (nothing else) and starts it under Wine: on the current X
# display, or with --desktop in a 1024x768 Wine virtual desktop. Uses its own 32-bit prefix,
# ~/.local/share/pictrove/wine unless PICTROVE_WINEPREFIX names another.
set -euo pipefail
cd "$(dirname "$0")/.."

desktop=0
[ "${1:-}" = "--desktop" ] && desktop=1

if [ -z "${DISPLAY:-}" ]; then
  echo "No X display: run this inside an X session (or set DISPLAY)." >&2
  exit 1
fi

bash tools/setup.sh
if [ ! -f build/win32/CMakeCache.txt ]; then
  cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build build/win32 --target Pictrove manual -j"$(nproc)"

export WINEARCH=win32
export WINEPREFIX="${PICTROVE_WINEPREFIX:-$HOME/.local/share/pictrove/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX (once, about 10 s)..."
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
key='HKCU\Software\Talvenor\Pictrove'
wine reg add "$key" /v AppPath /t REG_SZ /d "$exe_dir" /f >/dev/null

# In a Wine virtual desktop the icon sits in its taskbar; on the X display itself Wine shows
# the notification area as a small window of its own.
icon="in Wine's small tray window at the top left of your screen"
if [ "$desktop" -eq 1 ] || wine reg query 'HKCU\Software\Wine\Explorer' /v Desktop >/dev/null 2>&1; then
  icon="at the right end of the taskbar at the bottom of the Wine desktop window"
fi
if [ "$desktop" -eq 1 ]; then
  wine explorer /desktop=Pictrove,1024x768 "$exe_dir\\Pictrove.exe" &
else
  wine "$PWD/build/win32/Pictrove.exe" &
fi
pid=$!
# Ctrl+C ends everything of this prefix at once (the settings were last saved when the window hid).
trap 'WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null; exit 130' INT TERM

# Up once it has recorded its main window in the settings (the instance value).
running=0
for _ in $(seq 1 60); do
  kill -0 "$pid" 2>/dev/null || break
  if wine reg query "$key" /v Pictrove 2>/dev/null | tr -d '\r' | grep -Eq 'REG_DWORD[[:space:]]+0x0*[1-9a-f]'; then
    running=1
    break
  fi
  sleep 0.5
done

echo
echo "Wine prefix: $WINEPREFIX (set PICTROVE_WINEPREFIX to use another)"
if [ "$running" -eq 1 ]; then
  echo "Pictrove is running. Its icon is $icon;"
  echo "click it to show or hide the window, right-click it for the menu. Print Screen takes a capture."
  echo "To stop it: \"Quit\" in its window or \"Quit Pictrove\" in the icon's menu, or Ctrl+C here."
else
  echo "Pictrove did not come up within 30 s (or another copy of it was running and is shown now)."
fi
wait "$pid" || true
echo "Pictrove has ended."
