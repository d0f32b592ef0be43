#!/usr/bin/env bash
# Configures and builds into build/ (cross-compiled for 32-bit Windows) and
# prepares the Wine prefix the tests and the demo run in.
set -euo pipefail
. "$(dirname "$0")/env.sh"

cmake -S "$top" -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "build: creating the Wine prefix $WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w
fi
