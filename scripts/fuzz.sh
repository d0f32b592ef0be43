#!/usr/bin/env bash
# Builds the log server's wire-format fuzzer natively (clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs it.
#   scripts/fuzz.sh [SECONDS]   (default 60)
# The seed corpus is tests/logsrv/fuzz/corpus; new inputs go to
# build-fuzz/corpus, a crash to build-fuzz/crash-*. Not part of CI.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
out="$top/build-fuzz"
for p in clang-14 libclang-rt-14-dev; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then
    echo "fuzz: installing $p"
    SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "$p"
  fi
done
mkdir -p "$out/corpus"
CXX="${CXX:-clang++-14}"
"$CXX" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$top" -o "$out/frames_fuzz" \
  "$top/tests/logsrv/fuzz/frames_fuzz.cpp" "$top/suite/logsrv32/frame.cpp" \
  "$top/suite/logsrv32/request.cpp" "$top/sink/multiitems.cpp"
cd "$out"
exec ./frames_fuzz -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/" \
  corpus "$top/tests/logsrv/fuzz/corpus"
