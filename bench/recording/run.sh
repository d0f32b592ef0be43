#!/usr/bin/env bash
# The recording benchmark: a client making N calls of one remote method
# (recbench.Bench: Counter.next against a server in the same VM), run
# unrecorded with the machine's java, then recorded through mivhost record
# with the hooks, alternately, ROUNDS times each (default 2) in one run; the
# best round of each (lowest mean) is compared. Prints for each N the median
# and mean per-call time of both, their ratios, the calling thread's
# processor time per call (the recorded one adds the capture), the calls in
# code.jc against N (calls lost), the hooks' figures from hook.log (the
# calls per second the sender sustained, and what rendering, names, writing
# and waiting for the log server cost per call), and the heap of both runs:
# in use after a collection at the end of the calls (the difference is what
# the hooks hold, their queue included) and at its peak. Then the stage
# table of the last N: capture, rendering and naming, the exchanges and
# the calls per second the pipeline sustained (from this run), and the log
# server's framing and the handler's stage from bench_logserver and
# bench_handler (STAGES=0 leaves those two out).
#   bash bench/recording/run.sh [N ...]     (default: 5000 50000)
#   ROUNDS=3 bash bench/recording/run.sh 50000
#   HOOKS=folder bash bench/recording/run.sh   (the hooks' jars of another build)
# Needs the build (scripts/build.sh) and a display (xvfb-run is used when
# there is none).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/env.sh"
suite="$BUILD_DIR/suite"
jar="$BUILD_DIR/bench/recbench.jar"
work="$BUILD_DIR/bench-recording"
rounds="${ROUNDS:-2}"
hooks="${HOOKS:-$suite/classes}"
winpath() { echo "Z:${1//\//\\}"; }
value() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# The result file of the round with the lowest mean among the files given.
best() { for f in "$@"; do echo "$(value mean_us "$f") $f"; done | sort -g | head -1 | cut -d' ' -f2; }
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1024x768x24")

counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(5000 50000)
echo "command: bash bench/recording/run.sh ${counts[*]} (ROUNDS=$rounds, hooks $hooks); $(uptime | sed 's/.*\(load average\)/\1/')"
for n in "${counts[@]}"; do
  rm -rf "$work" && mkdir -p "$work"
  plain=(); recorded=()
  for r in $(seq 1 "$rounds"); do
    java -cp "$jar" recbench.Bench "$n" "$work/plain$r.txt"
    plain+=("$work/plain$r.txt")
    mkdir -p "$work/recording$r"
    "${display[@]}" env WINEPATH="$(winpath "$BUILD_DIR/javabin")" \
      wine "$suite/bin/mivhost.exe" record --type application --application recbench.Bench \
        --parameters "$n $work/recorded$r.txt" --output "$(winpath "$work/recording$r")" \
        --vm-params "-javaagent:$hooks/qwhooks.jar -cp $jar" --timeout 900 \
        </dev/null >"$work/mivhost$r.out" 2>&1
    wineserver -w
    if [ ! -f "$work/recorded$r.txt" ]; then
      echo "N=$n: the recorded run gave no result; mivhost said:"; tail -20 "$work/mivhost$r.out"; exit 1
    fi
    recorded+=("$work/recorded$r.txt")
  done
  p=$(best "${plain[@]}"); rec=$(best "${recorded[@]}")
  folder="${rec%.txt}"; folder="$work/recording${folder##*recorded}"
  lines=$(grep -c '\.next(' "$folder/code.jc" || true)
  pm=$(value median_us "$p"); rm_=$(value median_us "$rec")
  pa=$(value mean_us "$p"); ra=$(value mean_us "$rec")
  echo "== recording N=$n (best of $rounds rounds each, by the mean)"
  echo "median per call: unrecorded ${pm} us, recorded ${rm_} us, ratio $(ratio "$rm_" "$pm")"
  echo "mean per call:   unrecorded ${pa} us, recorded ${ra} us, ratio $(ratio "$ra" "$pa")"
  echo "every round's mean: unrecorded $(for f in "${plain[@]}"; do printf '%s ' "$(value mean_us "$f")"; done)us," \
       "recorded $(for f in "${recorded[@]}"; do printf '%s ' "$(value mean_us "$f")"; done)us"
  echo "calling thread's processor time per call: unrecorded $(value thread_cpu_us "$p") us," \
       "recorded $(value thread_cpu_us "$rec") us (the difference: the capture and hand-over)"
  echo "code.jc: $lines calls of $n, $((n - lines)) lost"
  pr=$(value retained_heap_kb "$p"); rr=$(value retained_heap_kb "$rec")
  echo "heap after the calls, after a collection: unrecorded ${pr} KB, recorded ${rr} KB: the hooks hold $((rr - pr)) KB"
  echo "peak heap, garbage included: unrecorded $(value peak_heap_kb "$p") KB, recorded $(value peak_heap_kb "$rec") KB"
  grep -E 'waited|not sent|gone|sender figures' "$folder/hook.log" | sed 's/^/hook.log: /' || true
done

# The stage table for the last N: the hooks' stages from this run, the log
# server's framing and the handler's stage (registry, section writes,
# progress notifications, the host's callbacks) from their own benchmarks
# (STAGES=0 leaves those out).
fig() { sed -n "s/.*$1 \([0-9.]*\) us.*/\1/p" "$folder/hook.log" | head -1; }
figures=$(grep 'sender figures' "$folder/hook.log" | head -1 || true)
echo "== stages of a burst of $n calls, per call (command: bash bench/recording/run.sh ${counts[*]})"
echo "capture and hand-over on the application's thread: $(awk -v a="$(value thread_cpu_us "$rec")" \
     -v b="$(value thread_cpu_us "$p")" 'BEGIN { printf "%+.1f", a - b }') us processor time (recorded - unrecorded)"
if [ -n "$figures" ]; then
  echo "rendering and naming in the sender: rendering $(fig rendering) us, names $(fig names) us (wall);" \
       "sender thread processor time $(fig 'processor time') us"
  echo "exchanges with the log server: writing the lines $(fig 'writing the lines') us, waiting for replies" \
       "$(fig 'waiting for replies') us (wall; the wait is the log server, the handler and the files)"
  echo "pipeline sustained: $(echo "$figures" | sed -n 's/.*reply (\([0-9]*\) calls\/s).*/\1/p') calls/s from the" \
       "first capture to the last reply, $(echo "$figures" | sed -n 's/.*busy sending [0-9.]* s (\([0-9]*\) calls\/s).*/\1/p')" \
       "calls/s while the sender was busy"
fi
if [ "${STAGES:-1}" != 0 ]; then
  for b in bench_logserver bench_handler; do
    if [ -f "$suite/bin/$b.exe" ]; then
      echo "-- $b (command: wine $b.exe$([ $b = bench_handler ] && echo " $n"))"
      if [ $b = bench_handler ]; then wine "$suite/bin/$b.exe" "$n"; else wine "$suite/bin/$b.exe"; fi 2>&1 | grep -v '^$' || true
    fi
  done
fi
