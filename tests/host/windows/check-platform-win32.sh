#!/usr/bin/env bash
# Builds the Windows platform layer with MinGW, warnings as errors, together with the program's
# resource script, and runs its checks under wine.
# Usage: check-platform-win32.sh SOURCE_DIR WORK_DIR RESOURCE_SCRIPT
set -euo pipefail
source_dir=$1
work_dir=$2
resource_script=$3
mkdir -p "$work_dir"

x86_64-w64-mingw32-windres "$resource_script" -O coff -o "$work_dir/resources.o"
x86_64-w64-mingw32-g++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -Werror -static \
  -I"$source_dir/src" \
  "$source_dir/src/host/platform_win32.cpp" \
  "$source_dir/tests/host/windows/platform_win32_check.cpp" \
  "$work_dir/resources.o" \
  -ldwmapi -lole32 -lshell32 -ladvapi32 -luser32 -lversion \
  -o "$work_dir/platform_win32_check.exe"

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEPREFIX="$work_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
status=0
"$wine" "$work_dir/platform_win32_check.exe" || status=$?
# Leave no wine server behind.
"$wineserver" -w || true
exit "$status"
