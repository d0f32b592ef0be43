#!/usr/bin/env bash
# Compiles every Actions.java that codegen_tests left in <scripts dir>, each
# in a folder of its own, against the qwapi stand-in; where the folder holds
# expected-run.txt the script is run (init, action, end) and its output
# compared with it.
set -euo pipefail
scripts="$1"
qwapi="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

[ -f "$scripts/recording/Actions.java" ] || { echo "no scripts from codegen_tests in $scripts"; exit 1; }
javac -nowarn -d "$work/api" "$qwapi/qwapi/qw.java"

failed=0
for dir in "$scripts"/*/; do
  name="$(basename "$dir")"
  out="$work/$name"
  mkdir -p "$out"
  if ! javac -nowarn -cp "$work/api" -d "$out" "$dir/Actions.java" "$qwapi/RunScript.java" 2>"$out.err"; then
    echo "FAILED to compile: $name"; cat "$out.err"; failed=1; continue
  fi
  if [ -f "$dir/expected-run.txt" ]; then
    if ! java -cp "$work/api:$out" RunScript >"$out.run" 2>&1 || ! diff -u "$dir/expected-run.txt" "$out.run"; then
      echo "FAILED to run as expected: $name"; cat "$out.run"; failed=1; continue
    fi
    echo "compiled and ran: $name"
  else
    echo "compiled: $name"
  fi
done
exit "$failed"
