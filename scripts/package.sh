#!/usr/bin/env bash
# Builds the release package: set-up when needed, build, then CPack's ZIP
# (build/package/mivjava-<version>-win32.zip), whose path it prints last.
set -euo pipefail
here="$(dirname "$0")"
bash "$here/setup.sh"
bash "$here/build.sh"
. "$here/env.sh"
rm -f "$BUILD_DIR"/package/mivjava-*.zip
cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$BUILD_DIR/package" >/dev/null
ls "$BUILD_DIR"/package/mivjava-*.zip
