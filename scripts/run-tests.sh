#!/usr/bin/env bash
# Runs CTest in the build's Wine prefix (called by test.sh under a display).
set -euo pipefail
. "$(dirname "$0")/env.sh"

# One wineserver for the whole run. Wine's own services (and the desktop
# window's process) start with the first Wine program and would keep its
# output open: start them here, detached from CTest's pipes.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
# A crashing test must fail at once, not wait on the crash dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1 || true

cd "$BUILD_DIR"
ctest -j1 --output-on-failure "$@"
