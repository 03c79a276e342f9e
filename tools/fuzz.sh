#!/usr/bin/env bash
# Runs a fuzz target of fuzz/ for a while:
#
#   tools/fuzz.sh NAME SECONDS     one target (fuzz_ini, or just ini)
#   tools/fuzz.sh all SECONDS      every target, one after another
#
# The targets are built in build-asan/ (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer; configured by tools/sanitize.sh, or here).
# Each run starts from the committed seeds of fuzz/corpus/NAME plus what
# earlier runs found in build-asan/fuzz-corpus/NAME. A finding (a crash, a
# sanitizer report or a property that does not hold) is kept as
# build-asan/fuzz-findings/NAME/crash-…, and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "$(basename "$0"): clang++ is missing (tools/setup.sh installs clang and its libFuzzer)" >&2
  exit 1
fi
if [ $# -ne 2 ]; then
  echo "usage: tools/fuzz.sh NAME|all SECONDS" >&2
  exit 2
fi
build=${ZIWEI_ASAN_BUILD_DIR:-build-asan}
seconds=$2
names=()
if [ "$1" = all ]; then
  for f in fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); names+=("$n"); done
else
  n=$1
  [[ $n == fuzz_* ]] || n=fuzz_$n
  names=("$n")
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Sanitize -DCMAKE_CXX_COMPILER=clang++ \
    -DZIWEI_SANITIZE=ON -DZIWEI_BUILD_FUZZ=ON -DZIWEI_BUILD_TESTS=ON -DZIWEI_BUILD_BENCH=OFF "${launcher[@]}"
fi
cmake --build "$build" -j"$(nproc)" --target "${names[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for n in "${names[@]}"; do
  corpus="$build/fuzz-corpus/$n"
  findings="$build/fuzz-findings/$n"
  log="$build/fuzz-logs/$n.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  seeds=fuzz/corpus/${n#fuzz_}
  # The target's own messages (ziwei-cli's refusals) go to the log, not here.
  if "$build/fuzz/$n" "$corpus" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
    runs=$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "$n: ${runs:-?} executions in ${seconds} s, no finding (corpus $(ls "$corpus" | wc -l) inputs)"
  else
    echo "$n: FINDING — see $log and $findings/" >&2
    grep -E 'ERROR|property does not hold|runtime error|SUMMARY|ALARM|out-of-memory' "$log" | head -20 >&2 || true
    ls "$findings" >&2
    status=1
  fi
done
exit $status
