#!/usr/bin/env bash
# Runs one Windows test program under Wine for CTest. The program's output
# goes to a file that is printed when the program ends: processes that a test
# starts (a console host, a recorded VM) inherit that file instead of CTest's
# pipe, so CTest never waits on a grandchild that outlives the test.
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
wine "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
exit $rc
