#!/usr/bin/env bash
# The recording hooks hand each call to a sender thread: what reaches the
# script must still be every call, in order, with the user's pauses, the
# host's markers in place, and nothing held up when the log server goes.
#   hooks_check.sh BUILD-DIR JAVA-BIN-DIR   [CASE ...]
# Recordings run through mivhost record under Wine (the real log server and
# handler) with the applications of recbench.Scenario; the log-server cases
# run the hooks outside Wine against recbench.StoppingLogServer.
set -uo pipefail
build="$1"; javabin="$2"; shift 2
suite="$build/suite"
jar="$build/bench/recbench.jar"
hooks="$suite/classes/qwhooks.jar"
work="$build/tests/recording/work"
rm -rf "$work" && mkdir -p "$work"
winpath() { echo "Z:${1//\//\\}"; }
passed=0; failed=0; failures=""
fail() { failures+="FAIL $case: $*"$'\n'; }

# record SCENARIO [mivhost options]: records the scenario into $out/rec.
record() {
  local scenario="$1"; shift
  mkdir -p "$out/rec"
  env WINEPATH="$(winpath "$javabin")" wine "$suite/bin/mivhost.exe" record \
    --type application --application recbench.Scenario --parameters "$scenario $out/report.txt" \
    --output "$(winpath "$out/rec")" --vm-params "${vmopts:-} -javaagent:$hooks -cp $jar" \
    --timeout 120 "$@" </dev/null >"$out/mivhost.out" 2>&1
  code="$out/rec/code.jc"
  [ -f "$code" ] || { fail "no code.jc; mivhost said: $(tail -5 "$out/mivhost.out")"; return 1; }
}
# The arguments of the recorded next calls whose argument starts with $1, in code.jc's order.
args_of() { grep -o "\.next(${1}[0-9]*)" "$code" | tr -dc '0-9\n'; }
# Recorded calls (lines that set a variable) before the first line equal to $1.
calls_before() { awk -v m="$1" '{ sub(/\r$/, "") } $0 == m { print n + 0; exit } /^[a-z]+[0-9]+ = / { n++ }' "$code"; }
# The recorded call next to line $1 of code.jc, before it (-1) or after it (1).
call_next_to() { awk -v at="$1" -v dir="$2" '/\.next\(/ { if (NR < at) before = $0; else if (NR > at && after == "") after = $0 }
  END { print (dir < 0 ? before : after) }' "$code"; }

# Four threads at once through a queue of 16 calls: each thread's calls in
# its order, every call there once, names unique, the waits reported; the
# host's markers after the items it had counted.
case_threads_and_markers() {
  vmopts="-Dqwhooks.queue=16" record threads --marker "100:comment:after 100" --marker "700:comment:after 700" || return
  for t in 1 2 3 4; do
    [ "$(args_of "$t" | tr '\n' ' ')" = "$(seq "${t}00000" 2 "${t}00598" | tr '\n' ' ')" ] ||
      fail "thread $t: calls missing or out of order: $(args_of "$t" | head -c 200 | tr '\n' ' ')"
  done
  local names; names=$(grep -o '^next[0-9]* =' "$code" | tr -d ' =' | sort)
  [ "$(echo "$names" | grep -c .)" = 1200 ] || fail "$(echo "$names" | grep -c .) of 1200 calls set a variable"
  [ -z "$(echo "$names" | uniq -d | head -3)" ] || fail "variable names given twice: $(echo "$names" | uniq -d | head -3)"
  [ "$(grep -o 'int next[0-9]*;' "$out/rec/vars.jc" | sed 's/int \(.*\);/\1/' | sort)" = "$names" ] ||
    fail "vars.jc does not declare exactly the variables of code.jc"
  grep -Eq 'the application waited [1-9][0-9]* times for the sender \(queue of 16 calls full\)' "$out/rec/hook.log" ||
    fail "hook.log does not tell the waits: $(grep waited "$out/rec/hook.log")"
  for n in 100 700; do
    local before; before=$(calls_before "// after $n")
    [ -n "$before" ] && [ "$before" -ge "$n" ] || fail "marker 'after $n' follows ${before:-no} recorded calls"
  done
}

# A burst of 20000 calls, a pause of 6 s, two calls: one think time of about
# 4 s, between the last call of the burst and the first after the pause,
# although the sender was still sending the burst when the pause began.
case_think_time_after_pause() {
  record pause || return
  local think; think=$(grep -n 'qw.think_time' "$code")
  [ "$(echo "$think" | grep -c .)" = 1 ] || { fail "think time lines: ${think:-none}"; return; }
  local at=${think%%:*} value; value=$(echo "$think" | sed -n 's/.*think_time( *\([0-9]*\) *).*/\1/p')
  [ "$value" -ge 3 ] && [ "$value" -le 5 ] || fail "think time $think for a pause of 6 s"
  call_next_to "$at" -1 | grep -q '\.next(139998)' || fail "before the think time: $(call_next_to "$at" -1)"
  call_next_to "$at" 1 | grep -q '\.next(200000)' || fail "after the think time: $(call_next_to "$at" 1)"
}

# 200 calls, then System.exit while 4 other threads go on calling: every
# call that returned to the application is in the script, and hook.log
# announces the end after the last one.
case_calls_before_exit() {
  record exit || return
  grep -q '^exit' "$out/report.txt" || { fail "the application did not reach its exit"; return; }
  [ "$(args_of 1 | tr '\n' ' ')" = "$(seq 100000 2 100398 | tr '\n' ' ')" ] || fail "calls before the exit missing"
  local v missing=0 first=""
  for v in $(sed -n 's/^returned //p' "$out/report.txt"); do
    grep -q "\.next($v)" "$code" || { missing=$((missing + 1)); first="${first:-$v}"; }
  done
  [ "$missing" = 0 ] || fail "$missing calls that returned during the exit are missing, the first $first"
  grep -q 'the log server is gone' "$out/rec/hook.log" && fail "hook.log: $(grep 'the log server is gone' "$out/rec/hook.log")"
  tail -1 "$out/rec/hook.log" | grep -q '^end of the VM after' ||
    fail "hook.log does not end with the end of the VM: $(tail -2 "$out/rec/hook.log" | tr '\n' ' ')"
}

# The hooks outside Wine against recbench.StoppingLogServer MODE K, with
# the application `steady` (a call every 100 ms for 8 s); KEY, when given,
# is written to jrecord.key. Sets $log (hook.log) and $requests.
run_against() {
  local mode="$1" answers="$2" key="${3:-}"
  mkdir -p "$out/classes" "$out/rec"
  java -cp "$jar" recbench.StoppingLogServer "$mode" "$answers" "$out/port" "$out/requests" &
  local server=$!
  for _ in $(seq 50); do [ -s "$out/port" ] && break; sleep 0.1; done
  cp "$suite/classes/protocol.hooks" "$out/classes/"
  printf '[RecordingTabProps]\nLogServer=127.0.0.1:%s\nUserDirectory=%s\n' "$(cat "$out/port")" \
    "$(winpath "$out/rec" | sed 's/\\/\\\\/g')" >"$out/classes/jrecord.ini"
  [ -z "$key" ] || printf '%b' "$key" >"$out/classes/jrecord.key"
  classpath="$(winpath "$out/classes")" timeout 60 java -Dqwhooks.readTimeout=1000 -javaagent:"$hooks" -cp "$jar" \
    recbench.Scenario steady "$out/report.txt" >"$out/java.out" 2>&1
  kill "$server" 2>/dev/null; wait "$server" 2>/dev/null
  log="$out/rec/hook.log"; requests="$out/requests"
  grep -q '^done' "$out/report.txt" || fail "the application did not go on to its end: $(cat "$out/java.out")"
}

# The log server closes the connection, or stops answering, after a few
# requests: hook.log says so once, the application ends normally.
case_log_server_stops() {
  local mode
  for mode in close silent; do
    out="$work/$case/$mode" run_against "$mode" 8
    local gone; gone=$(grep -c 'the log server is gone' "$log")
    [ "$gone" = 1 ] || fail "$mode: 'the log server is gone' $gone times in hook.log"
    grep -q 'recorded calls were not sent' "$log" || fail "$mode: the unsent calls are not reported"
  done
}

# jrecord.key beside jrecord.ini: its first line, trimmed, is presented
# first (AUTH); without the file there is no AUTH; a refusal means no
# recording, and the application still runs.
case_recording_secret() {
  out="$work/$case/key" run_against close 1000 '  s3cret \nsecond line\n'
  [ "$(head -1 "$work/$case/key/requests")" = "AUTH s3cret" ] || fail "first request: $(head -1 "$work/$case/key/requests")"
  grep -q '^MULTI CODE:' "$work/$case/key/requests" || fail "with the secret accepted, nothing was recorded"
  out="$work/$case/nokey" run_against close 1000
  head -1 "$work/$case/nokey/requests" | grep -q '^BUILD-INFO qwhooks' ||
    fail "first request without a key: $(head -1 "$work/$case/nokey/requests")"
  out="$work/$case/refused" run_against refuse 1 's3cret\n'
  grep -q 'refused the recording.s secret.*not recording' "$work/$case/refused/rec/hook.log" ||
    fail "refusal not in hook.log: $(cat "$work/$case/refused/rec/hook.log")"
  [ "$(wc -l <"$work/$case/refused/requests")" = 1 ] || fail "after the refusal: $(cat "$work/$case/refused/requests")"
}

# The application's class loader sees the agent's entry class and the
# bridge only: no class of the core, no ASM (relocated or not), even with
# the hooks running (outside Wine, not recording: no jrecord.ini).
case_application_sees_entry_and_bridge_only() {
  local seen
  seen=$(classpath="$out" timeout 60 java -javaagent:"$hooks" -cp "$jar" recbench.Visibility \
    qwhooks.agent.Premain qwhooks.Recorder qwhooks.CapturedCall qwhooks.core.Agent qwhooks.core.Recording \
    qwhooks.core.Sender qwhooks.core.HookTransformer qwhooks.core.asm.ClassReader org.objectweb.asm.ClassReader \
    org.objectweb.asm.commons.ClassRemapper 2>"$out/java.err")
  echo "$seen" >"$out/visibility.txt"
  [ "$(grep -c ' visible' <<<"$seen")" = 3 ] || fail "visible: $(grep ' visible' <<<"$seen" | tr '\n' ';')"
  grep -q '^qwhooks.agent.Premain visible (AppClassLoader)$' <<<"$seen" || fail "the entry class: $seen"
  grep -q '^qwhooks.Recorder visible (boot)$' <<<"$seen" || fail "the bridge: $seen"
}

cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(threads_and_markers think_time_after_pause calls_before_exit log_server_stops recording_secret
                                  application_sees_entry_and_bridge_only)
for case in "${cases[@]}"; do
  out="$work/$case"; mkdir -p "$out"
  before="$failures"
  "case_$case"
  if [ "$failures" = "$before" ]; then passed=$((passed + 1)); echo "ok $case"; else failed=$((failed + 1)); fi
done
printf '%s' "$failures"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
