#!/usr/bin/env bash
# Compiles every Actions.java that e2e_tests recorded (a folder per road)
# against the qwapi stand-in and the sample, and replays it against a fresh
# bank server on the port of its recording, in the script's folder (where
# the values it reads back lie); the run and the server's calls must match
# the recording's.
set -euo pipefail
scripts="$1"; qwapi="$2"; bank="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
expected="init returned 0
qw.start_transaction(open)
qw.end_transaction(open, 0)
qw.message(BankListener.balanceChanged(1001, 250))
qw.rendezvous(paid)
qw.message(BankListener.balanceChanged(1001, 175))
action returned 0
end returned 0"
calls="openAccount(Alice)
addListener(listener)
deposit(1001, 250 EUR)
openAccount(Bob)
transfer(1001, 1002, 75)
balance(1001)
close()"
found=0; failed=0
for dir in "$scripts"/*/; do
  [ -f "$dir/Actions.java" ] || continue
  found=1
  name="$(basename "$dir")"; out="$work/$name"; mkdir -p "$out"
  if ! javac -nowarn -cp "$bank" -d "$out" "$qwapi/qwapi/qw.java" "$dir/Actions.java" 2>"$out.err"; then
    echo "FAILED to compile: $name"; cat "$out.err"; failed=1; continue
  fi
  if ! (cd "$dir" && timeout 60 java -cp "$out:$bank" demo.bank.Replay "$(cat port.txt)" "$out.calls") >"$out.run" 2>&1 ||
     ! diff -u <(echo "$expected") "$out.run" || ! diff -u <(echo "$calls") "$out.calls"; then
    echo "FAILED to replay as recorded: $name"; cat "$out.run"; failed=1; continue
  fi
  echo "compiled and replayed: $name"
done
[ "$found" = 1 ] || { echo "no scripts from e2e_tests in $scripts"; exit 1; }
exit "$failed"
