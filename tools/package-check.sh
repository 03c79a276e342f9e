#!/usr/bin/env bash
# Builds the Debian package from a build folder, checks what it carries,
# installs it with dpkg, runs both programs from the installed paths
# (ziwei-cli cast, ziwei --startup-report as a fresh user on Qt's offscreen
# platform) and removes it again. CI runs it after tools/test.sh.
#
#   tools/package-check.sh [build-folder]      (default: build-test)
#
# Needs root (dpkg). Refuses to run when a package named ziwei is already
# installed, so it never replaces or removes a real installation.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-${ZIWEI_TEST_BUILD_DIR:-build-test}}
say() { printf 'package-check: %s\n' "$*"; }
fail() { printf 'package-check: FAILED: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "dpkg needs root"
[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build folder"
if dpkg-query -W -f='${Status}' ziwei 2>/dev/null | grep -q "install ok installed"; then
  fail "a package named ziwei is installed already; remove it first"
fi

# ---- Build the package --------------------------------------------------------------------------
out=$(cd "$build" && pwd)/package
rm -rf "$out"
mkdir -p "$out"
cmake --build "$build" -j"$(nproc)" >"$out/build.log" 2>&1 || { cat "$out/build.log"; fail "the build failed"; }
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
debs=("$out"/ziwei_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single ziwei_*.deb in $out"
deb=${debs[0]}
say "built $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# ---- What it declares and carries ---------------------------------------------------------------
field() { dpkg-deb --field "$deb" "$1"; }
depends=$(field Depends)
say "Depends: $depends"
say "Recommends: $(field Recommends)"
for lib in libqt6widgets6 libqt6svg6 libqt6multimedia6 libgif7 libmpg123-0 fonts-noto-cjk; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
done
# Noto CJK is needed itself (the Taiwan and Hong Kong shapes), not as one choice among fonts.
grep -qE '(^|, )fonts-noto-cjk(,|$)' <<<"$depends" || fail "fonts-noto-cjk is only an alternative in Depends"
grep -q "fonts-arphic-ukai" <<<"$(field Recommends)" || fail "Recommends lacks fonts-arphic-ukai"
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
expected=(
  ./usr/bin/ziwei
  ./usr/bin/ziwei-cli
  ./usr/libexec/ziwei/ziwei-cli-render
  ./usr/share/applications/ziwei.desktop
  ./usr/share/icons/hicolor/48x48/apps/ziwei.png
  ./usr/share/icons/hicolor/128x128/apps/ziwei.png
  ./usr/share/icons/hicolor/256x256/apps/ziwei.png
  ./usr/share/icons/hicolor/scalable/apps/ziwei.svg
  ./usr/share/metainfo/cn.qinglan.ziwei.metainfo.xml
  ./usr/share/man/man1/ziwei-cli.1.gz
  ./usr/share/man/man1/ziwei.1.gz
  ./usr/share/man/zh_CN/man1/ziwei-cli.1.gz
  ./usr/share/ziwei/data/使用说明/index.html
  ./usr/share/ziwei/data/使用说明/tw/chart-natal.png
  ./usr/share/ziwei/data/使用说明/hk/chart-natal.png
  ./usr/share/doc/ziwei/copyright
  ./usr/share/doc/ziwei/changelog.gz
  ./usr/share/bash-completion/completions/ziwei-cli
  ./usr/share/zsh/vendor-completions/_ziwei-cli
)
for f in "${expected[@]}"; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
say "carries $(grep -c '^\./usr/share/ziwei/data/.*\.txt$' <<<"$contents") texts, the desktop entry, icons at 48/128/256 px and scalable, the metainfo and the manual pages"

# Debian's policy check: any error fails, the warnings are shown.
command -v lintian >/dev/null || fail "lintian is not installed (tools/setup.sh installs it)"
lintian_out=$(lintian --no-tag-display-limit "$deb" 2>&1) || true
lintian_errors=$(grep -E '^E: ' <<<"$lintian_out" || true)
[ -z "$lintian_errors" ] || fail "lintian found errors:
$lintian_errors"
say "lintian: no errors, $(grep -c '^W: ' <<<"$lintian_out" || true) warnings"
grep -E '^W: ' <<<"$lintian_out" | sed 's/^/package-check:   /' || true

# The files as installed, checked from the package itself (a minimal system
# may leave manual pages out when it installs).
unpacked=$(mktemp -d /tmp/ziwei-deb.XXXXXX)
home=$(mktemp -d /tmp/ziwei-home.XXXXXX)
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then dpkg --purge ziwei >/dev/null || true; fi
  rm -rf "$unpacked" "$home"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net --pedantic "$unpacked/usr/share/metainfo/cn.qinglan.ziwei.metainfo.xml" >/dev/null \
  || fail "appstreamcli validate: $(appstreamcli validate --no-net --pedantic "$unpacked/usr/share/metainfo/cn.qinglan.ziwei.metainfo.xml" 2>&1)"
say "metainfo: appstreamcli validate passed"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$unpacked/usr/share/applications/ziwei.desktop" || fail "desktop-file-validate"
  say "desktop entry: desktop-file-validate passed"
fi
for size in 48 128 256; do
  png="$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/ziwei.png"
  # Width and height: the big-endian words at bytes 16 and 20 of a PNG.
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  dims="$(( (w1 << 24) + (w2 << 16) + (w3 << 8) + w4 ))x$(( (h1 << 24) + (h2 << 16) + (h3 << 8) + h4 ))"
  [ "$dims" = "${size}x${size}" ] || fail "icon ${size}x${size} is $dims"
done
for page in "$unpacked"/usr/share/man/man1/*.1.gz "$unpacked"/usr/share/man/zh_CN/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -man -Tutf8 -K utf8 -ww -Wbreak -z 2>&1 || true)
  [ -z "$warnings" ] || fail "manual page $(basename "$page"): $warnings"
done
say "manual pages format without warnings"

# ---- Install, run, remove ------------------------------------------------------------------------
export DEBIAN_FRONTEND=noninteractive
for attempt in 1 2 3 4 5 6; do
  if dpkg -i "$deb" >/dev/null 2>"$home/dpkg.err"; then installed=1; break; fi
  if grep -q "lock" "$home/dpkg.err"; then sleep 10; continue; fi    # another installer is busy
  # Missing dependencies: let apt bring them, which completes the installation.
  apt-get install -f -y -qq >/dev/null && installed=1 && break
  fail "dpkg -i: $(cat "$home/dpkg.err")"
done
[ "$installed" = 1 ] || fail "dpkg stayed locked"
say "installed with dpkg: $(dpkg-query -W -f='${Package} ${Version} ${Architecture}' ziwei)"

cast=$(/usr/bin/ziwei-cli cast --year 甲子 --month 1 --day 1 --hour 子 --sex 男)
grep -q "火六局" <<<"$cast" || fail "ziwei-cli cast gave: $cast"
say "/usr/bin/ziwei-cli cast: $(grep -c . <<<"$cast") lines, 火六局"
# render is done by the full build in /usr/libexec/ziwei, which ziwei-cli becomes.
env HOME="$home" QT_QPA_PLATFORM=offscreen /usr/bin/ziwei-cli render --year 甲子 --month 1 --day 1 --hour 子 --sex 男 \
  --out "$home/chart.png" >/dev/null 2>&1 || fail "ziwei-cli render failed"
[ -s "$home/chart.png" ] || fail "ziwei-cli render drew nothing"
say "/usr/bin/ziwei-cli render: $(stat -c %s "$home/chart.png") bytes of PNG"
version=$(/usr/bin/ziwei --version)
[ "$version" = "ziwei $(field Version)" ] || fail "ziwei --version says '$version'"
report=$(env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data-home" QT_QPA_PLATFORM=offscreen \
  timeout 120 /usr/bin/ziwei --startup-report 2>&1) || fail "ziwei --startup-report: $report"
grep -q "main window painted after" <<<"$report" || fail "ziwei --startup-report said: $report"
[ -f "$home/data-home/ziwei/data/使用说明/index.html" ] || fail "the first run did not seed the per-user folder"
say "/usr/bin/ziwei --startup-report: $(grep 'main window painted' <<<"$report")"
say "first run seeded $(find "$home/data-home/ziwei/data" -type f | wc -l) files into \$XDG_DATA_HOME/ziwei"

dpkg --purge ziwei >/dev/null
installed=0
[ ! -e /usr/bin/ziwei ] && [ ! -e /usr/share/ziwei ] || fail "files left after removal"
say "removed again; OK"
