#!/usr/bin/env bash
# The whole test run: set-up when needed, build, then every test under Wine.
set -euo pipefail
here="$(dirname "$0")"
bash "$here/setup.sh"
bash "$here/build.sh"
. "$here/env.sh"

# One wineserver for the whole run, a display for the windows of the tests.
wineserver -p 2>/dev/null || true
trap 'wineserver -k 2>/dev/null || true' EXIT
cd "$BUILD_DIR"
xvfb-run -a -s "-screen 0 1024x768x24" ctest -j1 --output-on-failure "$@"
