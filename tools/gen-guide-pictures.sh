#!/bin/sh
# Re-renders the chart pictures of the user guide (data/使用说明/chart-*.png)
# with ziwei-cli render, from one example person: a man born 1984-03-15 at
# about 10:30 (甲子年二月十三日巳时, pillars 甲子年丁卯月戊申日丁巳时).
# The same pictures in the Traditional scripts go to data/使用说明/tw/
# (traditional-tw) and data/使用说明/hk/ (traditional-hk); the guide shown in
# one of those scripts takes its pictures from there where they exist.
#
#   tools/gen-guide-pictures.sh [path/to/ziwei-cli]
#
# Without an argument the first ziwei-cli found in build*/cli/ is used. When
# pngquant is installed the pictures are reduced to a 64-colour palette, which
# keeps them small without visible change; otherwise they stay full colour.
# The window pictures (win-*.png, box-*.png) are screenshots of the running
# program and are not touched here; three of the pictures are also copied to
# packaging/screenshots/ for the AppStream metainfo.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/data/使用说明"

cli=${1:-}
if [ -z "$cli" ]; then
  for candidate in "$top"/build/cli/ziwei-cli "$top"/build*/cli/ziwei-cli; do
    if [ -x "$candidate" ]; then cli=$candidate; break; fi
  done
fi
if [ -z "$cli" ] || [ ! -x "$cli" ]; then
  echo "找不到 ziwei-cli：请先编译（cmake --build build --target ziwei-cli），或把它的路径作为参数给出。" >&2
  exit 1
fi

mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

person="--year 甲子 --month 2 --day 13 --hour 巳 --sex 男 --name 示例 --pillars 甲子年丁卯月戊申日丁巳时"

# render NAME [OPTIONS...]: one picture in the script of $script into $dir.
render() {
  name=$1
  shift
  # shellcheck disable=SC2086  # $person is a list of options
  "$cli" render --script "$script" $person "$@" --out "$dir/$name.png" 2>/dev/null
  if command -v pngquant >/dev/null 2>&1; then
    pngquant 64 --speed 1 --strip --force --output "$dir/$name.png" "$dir/$name.png"
  fi
  echo "$dir/$name.png"
}

# render_all SCRIPT FOLDER: the guide's chart pictures in one script.
render_all() {
  script=$1
  dir=$2
  mkdir -p "$dir"
  render chart-natal                                # 本命盘
  render chart-simple --simple                      # 简盘
  render chart-palace --palace 官禄                 # 官禄宫的三方四正与宫干四化
  render chart-decade --decade 4                    # 第4大运
  render chart-year --age 41                        # 甲辰[41]岁流年（含所在大运）
  render chart-month --age 41 --lunar-month 五      # 同年五月流月
  render chart-select --select 官禄 --flying --self-transformations   # 选中官禄宫：飞化箭头与离心自化
  render chart-dates --western-dates --minor-limit-ages               # 公历生日与小限岁数
  render chart-day --age 41 --lunar-month 五 --day-of-month 初八 --hour-of-day 午 --western-dates   # 流日、流时
  render chart-maluan --age 41 --ma-luan                              # 运马、运鸾、运喜与流马
  render chart-inward --self-transformations --inward-self --lai-yin      # 离心自化、向心自化与来因宫
  render chart-layer-flying --age 41 --select 官禄                         # 流年中单击一宫：流年宫干飞化
}

render_all simplified "$out"
render_all traditional-tw "$out/tw"
render_all traditional-hk "$out/hk"

# The software centres' screenshots (packaging/cn.qinglan.ziwei.metainfo.xml
# names them): the natal chart just drawn, and the guide's pictures of the
# entry window and the main window.
shots="$top/packaging/screenshots"
mkdir -p "$shots"
cp "$out/chart-natal.png" "$shots/chart.png"
cp "$out/win-entry.png" "$shots/entry.png"
cp "$out/win-main.png" "$shots/main.png"
echo "$shots/chart.png $shots/entry.png $shots/main.png"
