#!/usr/bin/env bash
# The first run of an installed program by a user who may not write the
# installation. The build is installed into a prefix nobody may write
# (files 444, folders 555, as a package or a read-only mount leaves them),
# then the program starts as a user other than root with a fresh home:
#   - with $XDG_DATA_HOME set, the per-user folder is $XDG_DATA_HOME/ziwei;
#   - without it, ~/.local/share/ziwei;
# each gets the shipped texts, every copied file and folder writable by its
# owner, and the user can edit a text. ziwei-cli runs from the prefix too.
#
#   installed_first_run_test.sh BUILD_DIR
#
# As root the program runs as the user ziwei-test (made with useradd when
# missing); exit status 77 (skipped) when no such user can be had.
set -euo pipefail
build=$1
fail() { printf 'FAILED: %s\n' "$*" >&2; exit 1; }

if [ "$(id -u)" -eq 0 ]; then
  user=ziwei-test
  if ! id -u "$user" >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null ||
      { echo "skipped: cannot make a user other than root (useradd failed)"; exit 77; }
  fi
  as_user() { runuser -u "$user" -- "$@"; }
else
  user=$(id -un)
  as_user() { "$@"; }
fi

work=$(mktemp -d /tmp/ziwei-first-run.XXXXXX)
cleanup() { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
chmod 755 "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
chmod -R a-w "$prefix"
[ -n "$(find "$prefix/share/ziwei/data" -name '*.txt' -print -quit)" ] || fail "the install holds no texts"

# The program as the user, in an empty environment but for what is given.
run() {
  local home=$1; shift
  as_user env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$@"
}
# Every folder and file below $1 is readable and writable by its owner, the
# user, and the user can change a copied text.
check_copy() {
  local data=$1
  [ -f "$data/使用说明/index.html" ] || fail "$data was not seeded"
  local shipped copied
  shipped=$(find "$prefix/share/ziwei/data" -type f | wc -l)
  copied=$(find "$data" -type f | wc -l)
  [ "$copied" -eq "$shipped" ] || fail "$copied files copied of $shipped"
  local locked
  locked=$(find "$data" \( ! -user "$user" -o ! -perm -u+rw -o -type d ! -perm -u+x \) -print -quit)
  [ -z "$locked" ] || fail "not the user's to change: $locked"
  local text
  text=$(find "$data/四化" -name '*.txt' -print -quit)
  as_user sh -c 'printf "edited\r\n" >> "$1"' sh "$text" || fail "the user cannot edit $text"
  echo "ok: $copied files in $data, all the user's to edit"
}

# 1. $XDG_DATA_HOME names where the per-user folder goes.
home1=$work/home1
mkdir -p "$home1"
chown "$user" "$home1"
out=$(run "$home1" XDG_DATA_HOME="$home1/xdg" timeout 120 "$prefix/bin/ziwei" --startup-report 2>&1) ||
  fail "ziwei --startup-report: $out"
grep -q "main window painted after" <<<"$out" || fail "ziwei said: $out"
check_copy "$home1/xdg/ziwei/data"
[ ! -e "$home1/.local/share/ziwei" ] || fail "the program ignored \$XDG_DATA_HOME"

# 2. Without it, ~/.local/share.
home2=$work/home2
mkdir -p "$home2"
chown "$user" "$home2"
out=$(run "$home2" timeout 120 "$prefix/bin/ziwei" --startup-report 2>&1) || fail "ziwei --startup-report: $out"
check_copy "$home2/.local/share/ziwei/data"

# 3. The command line from the same prefix.
out=$(run "$home2" "$prefix/bin/ziwei-cli" cast --year 甲子 --month 1 --day 1 --hour 子 --sex 男) ||
  fail "ziwei-cli cast: $out"
grep -q "火六局" <<<"$out" || fail "ziwei-cli cast gave: $out"
echo "ok: ziwei-cli cast from the read-only prefix"
