#!/usr/bin/env bash
# Records one client of tests/hooks/apps with mivhost record under Wine, as
# scripts/demo.sh records the sample (a real VM with the hooks, a real
# server or message broker on loopback), checks the script and hook.log,
# compiles Actions.java against the qwapi stand-in, and replays it (in the
# recording's folder, where its serialbyteN.dat lie) against a fresh
# server. The two servers' logs must be equal: the same calls with equal
# arguments (the same messages) in the same order (with `compare threads`:
# each worker's calls in its order; with `iterations N`: the recorded calls
# N times, the script's action run N times, and the replayed VM must end by
# itself). The replay of a JMS client must end by itself (its runner does
# not exit the VM). Servers and VMs are ended by their process ids.
#
# record_replay.sh CASE BUILD_DIR TESTS_CLASSPATH QWAPI_DIR [JAVA_BIN_DIR]
# TESTS_CLASSPATH: the test applications' jar (with, for JMS, the sample's
# and ActiveMQ's jars, ":"-separated). JAVA_BIN_DIR: the folder whose
# java.exe the recorded VM is (default: the build's link to the machine's
# java). RECORD_REPLAY_SHOW=1 prints the script, hook.log, the replay's
# output and the server's log even when the case passes.
set -euo pipefail
case_name="$1"; build="$2"; jar="$3"; qwapi="$4"; javabin="${5:-$2/javabin}"
suite="$build/suite"

cases="$(dirname "$0")/cases.txt"
# The lines of this case's block with the key, without the key.
field() { awk -v c="== $case_name" -v k="$1 " '$0 == c {on = 1; next} /^== / {on = 0} on && index($0, k) == 1 {print substr($0, length(k) + 1)}' "$cases"; }
client="$(field client)"; kind="$(field server)"; agent="$(field agent)"; first="$(field first)"
protocol="$(field protocol)"
iterations="$(field iterations)"; compare="$(field compare)"
[ -n "$client" ] || { echo "no case $case_name in $cases"; exit 2; }

# A JMS client's object messages need their packages allowed; its runner
# leaves the VM's end to the script.
jms_props=""; replayer=rmitest.ReplayScript
if [ "$kind" = jms ]; then
  jms_props="-Dorg.apache.activemq.SERIALIZABLE_PACKAGES=jmstest"; replayer=jmstest.ReplayScript
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
winpath() { echo "Z:${1//\//\\}"; }

# A server on loopback with its call log; its pid is kept for the end. The
# role (recorded, replayed) changes some values a server makes.
start_server() {  # port log role
  if [ "$kind" = jms ]; then
    java -Xmx96m $jms_props -cp "$jar" jmstest.TestBroker "$1" "$2" "$work" >"$2.out" 2>&1 &
  elif [ "$kind" = jmxown ]; then
    java -cp "$jar" rmitest.JmxTarget "$2" "$1" >"$2.out" 2>&1 &
  elif [ "$kind" = jmx ]; then
    java -Dcom.sun.management.jmxremote.port="$1" -Dcom.sun.management.jmxremote.rmi.port="$1" \
         -Dcom.sun.management.jmxremote.authenticate=false -Dcom.sun.management.jmxremote.ssl=false \
         -Dcom.sun.management.jmxremote.host=127.0.0.1 -Djava.rmi.server.hostname=127.0.0.1 \
         -cp "$jar" rmitest.JmxTarget "$2" >"$2.out" 2>&1 &
  else
    java -cp "$jar" rmitest.TestServer "$1" "$2" "$3" >"$2.out" 2>&1 &
  fi
  server=$!
  pids+=("$server")
  for _ in $(seq 300); do
    grep -q "ready\|on port" "$2.out" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the server did not start:"; cat "$2.out"; return 1
}
stop_server() { kill "$server"; wait "$server" 2>/dev/null || true; }

# The suite as installed, with this case's user.hooks (QW_ROOT points to it).
root="$work/suite"
mkdir -p "$root"
cp -r "$suite/classes" "$suite/dat" "$suite/config" "$root/"
field userhooks >"$root/classes/user.hooks"
if [ -n "$protocol" ]; then
  sed -i "s/^\[Recorder\]\r\?\$/&\nRecordedProtocol=$protocol/" "$root/dat/jprops.ini"
  grep -q "^RecordedProtocol=$protocol" "$root/dat/jprops.ini" || { echo "cannot set RecordedProtocol"; exit 1; }
fi

port=$(free_port)
rec="$work/recording"; mkdir -p "$rec"
start_server "$port" "$work/recorded.log" recorded
classpath="$jar"
for j in $first; do classpath="$(dirname "$jar")/$j:$classpath"; done
vmparams="$jms_props -cp $classpath"
case "$agent" in
  given) vmparams="-javaagent:$root/classes/qwhooks.jar $vmparams" ;;
  auto) ;;
  *) echo "agent must be given or auto, not '$agent'"; exit 2 ;;
esac
QW_ROOT="$(winpath "$root")" WINEPATH="$(winpath "$javabin")" \
  timeout 150 wine "$suite/bin/mivhost.exe" record --type application --application "$client" \
    --parameters "$port" --output "$(winpath "$rec")" --vm-params "$vmparams" --timeout 120 \
    </dev/null >"$work/mivhost.out" 2>&1 || { echo "mivhost record failed:"; cat "$work/mivhost.out"; exit 1; }
stop_server
script="$rec/Actions.java"
[ -f "$script" ] || { echo "no Actions.java"; cat "$work/mivhost.out"; exit 1; }

failed=0
# Each text of the case's key, in this order.
in_order() {  # file key
  field "$2" >"$work/$2.texts"
  python3 - "$1" "$work/$2.texts" "$port" <<'EOF' || failed=1
import sys
text = open(sys.argv[1], encoding='latin-1').read()
at = 0
for part in open(sys.argv[2], encoding='utf-8').read().split('\n'):
    if not part:
        continue
    part = part.replace('PORT', sys.argv[3])
    found = text.find(part, at)
    if found < 0:
        print("missing or out of order in %s: %s" % (sys.argv[1].split('/')[-1], part))
        sys.exit(1)
    at = found + len(part)
EOF
}
in_order "$script" script
# The recorded VM was the one asked for (the hooks name its version).
vm_version="$("$javabin/java.exe" -XshowSettings:properties -version 2>&1 | sed -n 's/^ *java\.version = //p')"
grep -q -F "Code generated by qwhooks 1.0 (Java $vm_version)" "$script" ||
  { echo "the script was not recorded in a VM of Java $vm_version"; failed=1; }
in_order "$rec/hook.log" log
# Texts that must not be there.
not_in() {  # file key
  while IFS= read -r text; do
    if grep -q -F -- "$text" "$1"; then echo "$(basename "$1") holds $text"; failed=1; fi
  done < <(field "$2")
}
not_in "$script" absent
not_in "$rec/hook.log" logabsent

out="$work/classes"; mkdir -p "$out"
javac -nowarn -d "$out" -cp "$jar" "$qwapi/qwapi/qw.java" "$script" >"$work/javac.out" 2>&1 ||
  { echo "Actions.java does not compile:"; cat "$work/javac.out"; cat "$script"; exit 1; }

start_server "$port" "$work/replayed.log" replayed
if [ -n "$iterations" ]; then
  # The VM must end by itself after end(): nothing exported or open is left.
  (cd "$rec" && exec java $jms_props -cp "$out:$jar" "$replayer" "$iterations" >"$work/replay.out" 2>&1) &
  replay=$!; pids+=("$replay")
  for _ in $(seq 600); do kill -0 "$replay" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$replay" 2>/dev/null; then
    echo "the replayed VM did not end by itself within 60 s"; failed=1
    kill "$replay" 2>/dev/null || true
  fi
  wait "$replay" || { echo "the replay failed:"; cat "$work/replay.out"; failed=1; }
else
  (cd "$rec" && timeout 60 java $jms_props -cp "$out:$jar" "$replayer" >"$work/replay.out" 2>&1) ||
    { echo "the replay failed:"; cat "$work/replay.out"; failed=1; }
fi
stop_server
in_order "$work/replay.out" replay
not_in "$work/replay.out" replayabsent
expected="$work/recorded.log"
field unmade >"$work/unmade"
if [ -s "$work/unmade" ]; then
  grep -v -x -F -f "$work/unmade" "$work/recorded.log" >"$work/expected.log" || true
  expected="$work/expected.log"
fi
if [ -n "$iterations" ]; then
  for _ in $(seq "$iterations"); do cat "$expected"; done >"$work/expected-n.log"
  expected="$work/expected-n.log"
fi
replayed="$work/replayed.log"
if [ "$compare" = threads ]; then
  # Each worker's lines ("A: ...") in their order; the workers one after another.
  LC_ALL=C sort -s -t: -k1,1 "$expected" >"$work/expected-sorted.log"; expected="$work/expected-sorted.log"
  LC_ALL=C sort -s -t: -k1,1 "$replayed" >"$work/replayed-sorted.log"; replayed="$work/replayed-sorted.log"
fi
if ! diff -u "$expected" "$replayed"; then
  echo "the replay's calls differ from the recording's"; failed=1
fi
[ -s "$work/recorded.log" ] || { echo "the recording reached no server"; failed=1; }
if [ "$failed" != 0 ] || [ -n "${RECORD_REPLAY_SHOW:-}" ]; then
  echo "---- Actions.java"; cat "$script"; echo "---- hook.log"; cat "$rec/hook.log"; echo "---- replay"; cat "$work/replay.out"
  echo "---- the server's log when recorded"; cat "$work/recorded.log"
  [ "$failed" = 0 ] || exit 1
fi
echo "$case_name: recorded, compiled and replayed with the same calls"
