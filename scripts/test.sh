#!/usr/bin/env bash
# The whole test run: set-up when needed, build, then every test under Wine
# with a virtual display.
set -euo pipefail
here="$(dirname "$0")"
bash "$here/setup.sh"
bash "$here/build.sh"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$here/run-tests.sh" "$@"
