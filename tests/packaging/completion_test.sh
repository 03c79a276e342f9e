#!/usr/bin/env bash
# The shell completions shipped with the package, tried against the built
# ziwei-cli: bash completes commands, options and option values as a user
# pressing Tab would get them; the zsh function is valid zsh.
#   completion_test.sh <ziwei-cli> <packaging/completion>
set -euo pipefail
cli=$1
dir=$2
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$cli" "$bin/ziwei-cli"
export PATH="$bin:$PATH"
failed=0

# Completes the words as bash would after Tab; prints the choices sorted.
complete_words() {
  bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=()
    _ziwei_cli
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ "$dir/ziwei-cli.bash" "$@"
}

expect() {
  local want=$1; shift
  local got
  got=$(complete_words "$@")
  if [ "$got" != "$want" ]; then
    echo "FAIL: ziwei-cli ${*:2} <Tab>: got '$got', want '$want'"
    failed=1
  fi
}

expect "calendar cast " ziwei-cli ca
expect "pillars " ziwei-cli pi
expect "search " ziwei-cli help se
expect "--format " ziwei-cli cast --form
expect "--instants " ziwei-cli terms --in
expect "json text " ziwei-cli cast --format ""
expect "traditional-hk traditional-tw " ziwei-cli calendar --script trad
expect "--star --star2 " ziwei-cli search --sta

zsh -n "$dir/_ziwei-cli" || { echo "FAIL: _ziwei-cli is not valid zsh"; failed=1; }
head -1 "$dir/_ziwei-cli" | grep -qx '#compdef ziwei-cli' || { echo "FAIL: _ziwei-cli lacks its #compdef line"; failed=1; }

[ "$failed" = 0 ] && echo "completion: bash and zsh OK"
exit "$failed"
