#!/usr/bin/env bash
# ziwei-cli on a terminal whose locale is zh_CN.GB18030: arguments typed in
# GB18030 are understood, the text output and the messages come in GB18030,
# JSON stays UTF-8. The locale is compiled into a temporary folder (LOCPATH),
# so the machine's own locales are left alone; without localedef or the
# locale's sources the test is skipped (77).
#   locale_test.sh <ziwei-cli>
set -uo pipefail
cli=$1
command -v localedef >/dev/null && command -v iconv >/dev/null || exit 77
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
localedef -i zh_CN -f GB18030 "$dir/zh_CN.GB18030" >/dev/null 2>&1 || exit 77
export LOCPATH=$dir LC_ALL=zh_CN.GB18030
gb() { printf '%s' "$1" | iconv -f UTF-8 -t GB18030; }
utf8() { iconv -f GB18030 -t UTF-8; }
failed=0
check() {  # what, got, want
  if [ "$2" != "$3" ]; then echo "FAIL: $1: got '$2', want '$3'"; failed=1; fi
}

check "pillars text in GB18030" "$("$cli" pillars 2024-02-10 08:30 | utf8 | head -1)" "农历：甲辰(龙)年正月初一"
check "pillars JSON stays UTF-8" "$("$cli" pillars 2024-02-10 08:30 --format json)" \
  '{"formatVersion":1,"date":"2024-02-10","lunarDate":"甲辰(龙)年正月初一","pillars":{"year":"甲辰","month":"丙寅","day":"甲辰","hour":"戊辰"}}'
check "GB18030 arguments" "$("$cli" search --star "$(gb 紫微)" --palace "$(gb 寅)" --vary "$(gb 日)" | utf8 | tail -1)" "3"
check "a message in GB18030" "$("$cli" cast --year "$(gb 甲丑)" --month 1 --day 1 --hour "$(gb 子)" --sex "$(gb 男)" 2>&1 >/dev/null | utf8 | head -1)" \
  "不存在  甲丑  年！"
check "help in GB18030" "$("$cli" terms --help | utf8 | head -1)" "用法：ziwei-cli terms YEAR [--instants] [--format text|json]"
# In a UTF-8 locale nothing is converted.
check "UTF-8 locale" "$(LC_ALL=C.UTF-8 "$cli" pillars 2024-02-10 08:30 | head -1)" "农历：甲辰(龙)年正月初一"

[ "$failed" = 0 ] && echo "1 passed, 0 failed"
exit "$failed"
