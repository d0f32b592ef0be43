#!/usr/bin/env bash
# The main command: a real recording end to end. Installs what is missing
# (setup.sh), builds (build.sh), then under Wine and a virtual display has
# mivhost.exe record the bundled sample application (a bank client that
# calls its server through a remote interface) with the recording hooks in
# a real Java VM, places a few markers, stops when the application ends and
# prints the generated Actions.java; finally compiles the script against the
# qwapi stand-in and replays it against a fresh bank server. The two bank
# servers' call logs must be equal.
#
# `demo.sh jms` does the same with the JMS sample, an order desk
# (demo.orders.OrderDesk: a durable topic listener, object messages with a
# temporary reply queue, receive with a timeout), recorded with
# RecordedProtocol=JMS against an embedded ActiveMQ broker
# (demo.orders.DeskBroker) in a process of its own; the replay runs against
# a fresh broker, and the two brokers' logs of the messages they received
# must be equal.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(dirname "$here")"
sample="${1:-bank}"
case "$sample" in bank|jms) ;; *) echo "usage: demo.sh [bank|jms]"; exit 2 ;; esac
bash "$here/setup.sh"
bash "$here/build.sh"
. "$here/env.sh"

suite="$BUILD_DIR/suite"
demo="$BUILD_DIR/demo"
rm -rf "$demo"
mkdir -p "$demo/recording" "$demo/replay"
winpath() { echo "Z:${1//\//\\}"; }
port=$(( 20000 + RANDOM % 20000 ))

if [ "$sample" = jms ]; then
  . "$here/demo-jms.sh"
  exit 0
fi

echo "== Recording the sample (demo.bank.BankClient, port $port) under Wine"
xvfb-run -a -s "-screen 0 1024x768x24" env WINEPATH="$(winpath "$BUILD_DIR/javabin")" \
  wine "$suite/bin/mivhost.exe" record \
    --type application --application demo.bank.BankClient \
    --parameters "--port $port --pause 700 --server-log $demo/recorded-calls.txt" \
    --output "$(winpath "$demo/recording")" \
    --vm-params "-cp $suite/samples/bank.jar" \
    --marker 1:start:open_account --marker 2:end:open_account \
    --marker 4:rendezvous:paid --marker "5:comment:a second account" \
    --timeout 120 --print-script </dev/null
wineserver -w

echo "== Compiling Actions.java against the qwapi stand-in"
javac -nowarn -d "$demo/replay" -cp "$suite/samples/bank.jar" \
  "$top/tests/qwapi/qwapi/qw.java" "$demo/recording/Actions.java"
echo "== Replaying it against a fresh bank server (in the recording's folder, beside its serialbyte*.dat)"
(cd "$demo/recording" && java -cp "$demo/replay:$suite/samples/bank.jar" demo.bank.Replay "$port" "$demo/replayed-calls.txt")
echo "== The calls the bank server saw when recorded and when replayed"
cat "$demo/recorded-calls.txt"
diff -u "$demo/recorded-calls.txt" "$demo/replayed-calls.txt"
echo "== The same calls, with equal arguments, in the same order"
