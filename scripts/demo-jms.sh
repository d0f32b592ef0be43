# Sourced by demo.sh for `demo.sh jms` (suite, demo, port, winpath, top set):
# the order desk recorded against an embedded broker, compiled, replayed
# against a fresh broker; the brokers' message logs compared.
jms_cp="$(sed -n 's/^MIV_JMS_CLASSPATH:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")"
if [ -z "$jms_cp" ] || [ ! -f "$suite/samples/orders.jar" ]; then
  echo "demo jms: ActiveMQ is not installed (scripts/setup.sh installs libactivemq-java)"; exit 1
fi
cp_="$suite/samples/orders.jar:$jms_cp"
props="-Dorg.apache.activemq.SERIALIZABLE_PACKAGES=demo.orders"
broker=""
stop_broker() { if [ -n "$broker" ]; then kill "$broker" 2>/dev/null || true; wait "$broker" 2>/dev/null || true; broker=""; fi; }
trap stop_broker EXIT
start_broker() {  # message log
  java -Xmx96m $props -cp "$cp_" demo.orders.DeskBroker "$port" "$1" "$demo" >"$1.out" 2>&1 &
  broker=$!
  for _ in $(seq 300); do
    grep -q "ready" "$1.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the broker did not start:"; cat "$1.out"; exit 1
}

# The suite as installed, with RecordedProtocol=JMS (QW_ROOT points to it).
root="$demo/suite"
mkdir -p "$root"
cp -r "$suite/classes" "$suite/dat" "$suite/config" "$root/"
sed -i 's/^\[Recorder\]\r\?$/&\nRecordedProtocol=JMS/' "$root/dat/jprops.ini"

echo "== Starting the order desk's broker (demo.orders.DeskBroker, port $port)"
start_broker "$demo/recorded-messages.txt"
echo "== Recording the order desk (demo.orders.OrderDesk, RecordedProtocol=JMS) under Wine"
xvfb-run -a -s "-screen 0 1024x768x24" env QW_ROOT="$(winpath "$root")" WINEPATH="$(winpath "$BUILD_DIR/javabin")" \
  wine "$suite/bin/mivhost.exe" record \
    --type application --application demo.orders.OrderDesk \
    --parameters "--port $port --pause 700" \
    --output "$(winpath "$demo/recording")" \
    --vm-params "-javaagent:$root/classes/qwhooks.jar $props -cp $cp_" \
    --timeout 120 --print-script </dev/null
wineserver -w
stop_broker

echo "== Compiling Actions.java against the qwapi stand-in"
javac -nowarn -d "$demo/replay" -cp "$cp_" "$top/tests/qwapi/qwapi/qw.java" "$demo/recording/Actions.java"
echo "== Replaying it against a fresh broker (the VM must end by itself)"
start_broker "$demo/replayed-messages.txt"
(cd "$demo/recording" && timeout 120 java $props -cp "$demo/replay:$cp_" demo.orders.Replay)
stop_broker
echo "== The messages the broker received when recorded and when replayed"
cat "$demo/recorded-messages.txt"
diff -u "$demo/recorded-messages.txt" "$demo/replayed-messages.txt"
echo "== The same messages, in the same order"
