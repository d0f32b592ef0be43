#!/usr/bin/env bash
# The recording benchmark of a JMS producer (jmsbench.JmsBench: N text
# messages made and sent to a queue, two recorded calls each), against the
# order-desk sample's embedded broker in a process of its own (a fresh one
# for each run), run unrecorded with the machine's java, then recorded
# through mivhost record with RecordedProtocol=JMS. Prints for each N the
# median and mean time per message of both runs, their ratios, the sends in
# code.jc against N, the hooks' figures from hook.log and the heap of both
# runs (after a collection at the end, and at its peak).
#   bash bench/recording/run-jms.sh [N ...]   (default: 2000 20000)
# Needs the build (scripts/build.sh) with ActiveMQ, and a display (xvfb-run
# is used when there is none).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/env.sh"
suite="$BUILD_DIR/suite"
work="$BUILD_DIR/bench-recording-jms"
jms_cp="$(sed -n 's/^MIV_JMS_CLASSPATH:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")"
[ -n "$jms_cp" ] || { echo "run-jms.sh: ActiveMQ is not installed (scripts/setup.sh)"; exit 1; }
jar="$BUILD_DIR/bench/jmsbench.jar:$suite/samples/orders.jar:$jms_cp"
broker=""
stop_broker() { if [ -n "$broker" ]; then kill "$broker" 2>/dev/null || true; wait "$broker" 2>/dev/null || true; broker=""; fi; }
trap stop_broker EXIT
# A fresh broker for one run, its message log thrown away; "$port" is its port.
start_broker() {
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  java -Xmx96m -cp "$jar" demo.orders.DeskBroker "$port" /dev/null "$work" >"$work/broker.out" 2>&1 &
  broker=$!
  for _ in $(seq 300); do
    grep -q ready "$work/broker.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the broker did not start:"; cat "$work/broker.out"; exit 1
}
winpath() { echo "Z:${1//\//\\}"; }
value() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1024x768x24")

counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(2000 20000)
for n in "${counts[@]}"; do
  rm -rf "$work" && mkdir -p "$work/recording"
  # The suite as installed, with RecordedProtocol=JMS (QW_ROOT points to it).
  root="$work/suite"; mkdir -p "$root"
  cp -r "$suite/classes" "$suite/dat" "$suite/config" "$root/"
  sed -i 's/^\[Recorder\]\r\?$/&\nRecordedProtocol=JMS/' "$root/dat/jprops.ini"
  start_broker
  java -cp "$jar" jmsbench.JmsBench "$n" "$work/plain.txt" "$port"
  stop_broker
  start_broker
  "${display[@]}" env QW_ROOT="$(winpath "$root")" WINEPATH="$(winpath "$BUILD_DIR/javabin")" \
    wine "$suite/bin/mivhost.exe" record --type application --application jmsbench.JmsBench \
      --parameters "$n $work/recorded.txt $port" --output "$(winpath "$work/recording")" \
      --vm-params "-javaagent:$root/classes/qwhooks.jar -cp $jar" --timeout 900 \
      </dev/null >"$work/mivhost.out" 2>&1
  wineserver -w
  stop_broker
  what='\.send('
  if [ ! -f "$work/recorded.txt" ]; then
    echo "N=$n: the recorded run gave no result; mivhost said:"; tail -20 "$work/mivhost.out"; exit 1
  fi
  lines=$(grep -c "$what" "$work/recording/code.jc" || true)
  pm=$(value median_us "$work/plain.txt"); rm_=$(value median_us "$work/recorded.txt")
  pa=$(value mean_us "$work/plain.txt"); ra=$(value mean_us "$work/recorded.txt")
  echo "== recording of a JMS producer N=$n"
  echo "median per call: unrecorded ${pm} us, recorded ${rm_} us, ratio $(ratio "$rm_" "$pm")"
  echo "mean per call:   unrecorded ${pa} us, recorded ${ra} us, ratio $(ratio "$ra" "$pa")"
  echo "code.jc: $lines calls of $n, $((n - lines)) lost"
  pr=$(value retained_heap_kb "$work/plain.txt"); rr=$(value retained_heap_kb "$work/recorded.txt")
  echo "heap after the calls, after a collection: unrecorded ${pr} KB, recorded ${rr} KB: the hooks hold $((rr - pr)) KB"
  echo "peak heap, garbage included: unrecorded $(value peak_heap_kb "$work/plain.txt") KB, recorded $(value peak_heap_kb "$work/recorded.txt") KB"
  grep -E 'waited|not sent|gone' "$work/recording/hook.log" | sed 's/^/hook.log: /' || true
done
