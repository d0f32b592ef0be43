#!/usr/bin/env bash
# The recording benchmark: a client making N calls of one remote method
# (recbench.Bench: Counter.next against a server in the same VM), run
# unrecorded with the machine's java, then recorded through mivhost record
# with the hooks, one after the other. Prints for each N the median and
# mean per-call time of both runs, their ratios, the calls in code.jc
# against N (calls lost), the hooks' figures from hook.log, and the heap
# of both runs: in use after a collection at the end of the calls (the
# difference is what the hooks hold, their queue included) and at its peak.
#   bash bench/recording/run.sh [N ...]     (default: 5000 50000)
# Needs the build (scripts/build.sh) and a display (xvfb-run is used when
# there is none).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/env.sh"
suite="$BUILD_DIR/suite"
jar="$BUILD_DIR/bench/recbench.jar"
work="$BUILD_DIR/bench-recording"
winpath() { echo "Z:${1//\//\\}"; }
value() { awk -v k="$1" '$1 == k { print $2 }' "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
display=()
[ -n "${DISPLAY:-}" ] || display=(xvfb-run -a -s "-screen 0 1024x768x24")

counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(5000 50000)
for n in "${counts[@]}"; do
  rm -rf "$work" && mkdir -p "$work/recording"
  java -cp "$jar" recbench.Bench "$n" "$work/plain.txt"
  "${display[@]}" env WINEPATH="$(winpath "$BUILD_DIR/javabin")" \
    wine "$suite/bin/mivhost.exe" record --type application --application recbench.Bench \
      --parameters "$n $work/recorded.txt" --output "$(winpath "$work/recording")" \
      --vm-params "-javaagent:$suite/classes/qwhooks.jar -cp $jar" --timeout 900 \
      </dev/null >"$work/mivhost.out" 2>&1
  wineserver -w
  if [ ! -f "$work/recorded.txt" ]; then
    echo "N=$n: the recorded run gave no result; mivhost said:"; tail -20 "$work/mivhost.out"; exit 1
  fi
  lines=$(grep -c '\.next(' "$work/recording/code.jc" || true)
  pm=$(value median_us "$work/plain.txt"); rm_=$(value median_us "$work/recorded.txt")
  pa=$(value mean_us "$work/plain.txt"); ra=$(value mean_us "$work/recorded.txt")
  echo "== recording N=$n"
  echo "median per call: unrecorded ${pm} us, recorded ${rm_} us, ratio $(ratio "$rm_" "$pm")"
  echo "mean per call:   unrecorded ${pa} us, recorded ${ra} us, ratio $(ratio "$ra" "$pa")"
  echo "code.jc: $lines calls of $n, $((n - lines)) lost"
  pr=$(value retained_heap_kb "$work/plain.txt"); rr=$(value retained_heap_kb "$work/recorded.txt")
  echo "heap after the calls, after a collection: unrecorded ${pr} KB, recorded ${rr} KB: the hooks hold $((rr - pr)) KB"
  echo "peak heap, garbage included: unrecorded $(value peak_heap_kb "$work/plain.txt") KB, recorded $(value peak_heap_kb "$work/recorded.txt") KB"
  grep -E 'waited|not sent|gone' "$work/recording/hook.log" | sed 's/^/hook.log: /' || true
done
