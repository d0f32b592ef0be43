#!/usr/bin/env bash
# Builds and runs the benchmarks under Wine; each prints its ratios.
set -euo pipefail
here="$(dirname "$0")"
bash "$here/setup.sh"
bash "$here/build.sh"
. "$here/env.sh"
for b in "$BUILD_DIR"/suite/bin/bench_*.exe; do
  echo "== $(basename "$b")"
  wine "$b" "$@"
done
echo "== recording (bench/recording/run.sh)"
bash "$here/../bench/recording/run.sh"
echo "== recording of a JMS producer (bench/recording/run-jms.sh)"
bash "$here/../bench/recording/run-jms.sh"
