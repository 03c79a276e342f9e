#!/usr/bin/env bash
# Whole-process figures of ziwei-cli, as scripts and the AI-tool server meet
# them: `cast --batch` over 100 000 lines (charts per second, peak memory) and
# one `cast` (wall time, peak memory), Simplified and with --script. Each
# figure is the median of several runs, measured with /usr/bin/time -v; the
# machine's load average is printed with them.
#
#   tools/bench-cli.sh [path/to/ziwei-cli] [runs]
#
# Goals: batch ≥ 100 000 charts/s; one cast ≤ 10 ms (≤ 15 ms with --script).
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build-test/cli/ziwei-cli}"
runs="${2:-7}"
[ -x "$cli" ] || { echo "no ziwei-cli at $cli (build it first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing (tools/setup.sh installs it)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"  # no user settings change the figures
mkdir -p "$HOME"

# 100 000 batch lines: every year pair, month, day and hour in turn, both sexes.
lines=100000
awk -v n="$lines" 'BEGIN {
  split("甲 乙 丙 丁 戊 己 庚 辛 壬 癸", s, " "); split("子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥", b, " ");
  for (i = 0; i < n; i++) {
    y = i % 60;
    printf "%s%s %d %d %s %s 0\n", s[y % 10 + 1], b[y % 12 + 1], i % 12 + 1, i % 30 + 1, b[int(i / 7) % 12 + 1], (i % 2 ? "女" : "男");
  }
}' > "$work/batch.txt"

# Runs a command `runs` times; prints "seconds maxKB" per run. The wall time
# is taken by the shell itself (EPOCHREALTIME, no extra process), since
# /usr/bin/time prints it to 10 ms only; /usr/bin/time -v gives the peak
# resident memory of each run.
measure() {
  local input="$1"; shift
  for _ in $(seq "$runs"); do
    local start end
    start=$EPOCHREALTIME
    "$@" < "$input" > /dev/null
    end=$EPOCHREALTIME
    /usr/bin/time -v -o "$work/time.txt" "$@" < "$input" > /dev/null
    awk -v a="$start" -v b="$end" -F': ' '/Maximum resident set size/ { kb = $2 }
                END { printf "%.6f %d\n", b - a, kb }' "$work/time.txt"
  done
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

report() {
  local name="$1" input="$2"; shift 2
  measure "$input" "$@" > "$work/runs.txt"
  local secs kb
  secs="$(cut -d' ' -f1 "$work/runs.txt" | median)"
  kb="$(cut -d' ' -f2 "$work/runs.txt" | median)"
  if [ "$input" = "$work/batch.txt" ]; then
    awk -v s="$secs" -v kb="$kb" -v n="$lines" -v name="$name" \
      'BEGIN { printf "%-34s %8.0f charts/s  %6.1f MB  (%.3f s)\n", name, n / s, kb / 1024, s }'
  else
    awk -v s="$secs" -v kb="$kb" -v name="$name" 'BEGIN { printf "%-34s %8.1f ms        %6.1f MB\n", name, s * 1000, kb / 1024 }'
  fi
}

: > "$work/empty.txt"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)  runs: $runs (medians)"
report "cast --batch (100 000 lines)" "$work/batch.txt" "$cli" cast --batch
report "cast" "$work/empty.txt" "$cli" cast --year 甲子 --month 1 --day 1 --hour 子 --sex 男
report "cast --script traditional-tw" "$work/empty.txt" "$cli" cast --year 甲子 --month 1 --day 1 --hour 子 --sex 男 --script traditional-tw
report "cast --format json" "$work/empty.txt" "$cli" cast --year 甲子 --month 1 --day 1 --hour 子 --sex 男 --format json
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
