# bash completion of ziwei-cli: the commands, then each command's options as
# `ziwei-cli COMMAND --help` lists them, and the values of the options that
# take a fixed set. Installed as
# /usr/share/bash-completion/completions/ziwei-cli.

_ziwei_cli_commands() {
  ziwei-cli help 2>/dev/null | sed -n 's/^  \([a-z][a-z-]*\)\( .*\)\{0,1\}$/\1/p'
}

_ziwei_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD-1]}
  if [ "$COMP_CWORD" -eq 1 ]; then
    COMPREPLY=($(compgen -W "$(_ziwei_cli_commands) help --help --version" -- "$cur"))
    return
  fi
  local command=${COMP_WORDS[1]}
  if [ "$command" = help ]; then
    [ "$COMP_CWORD" -eq 2 ] && COMPREPLY=($(compgen -W "$(_ziwei_cli_commands)" -- "$cur"))
    return
  fi
  case $prev in
    --format) COMPREPLY=($(compgen -W "text json" -- "$cur")); return ;;
    --script) COMPREPLY=($(compgen -W "simplified traditional-tw traditional-hk" -- "$cur")); return ;;
    --sex) COMPREPLY=($(compgen -W "男 女" -- "$cur")); return ;;
    --out) COMPREPLY=($(compgen -f -- "$cur")); return ;;
  esac
  if [[ $cur == -* ]]; then
    local options
    options=$(ziwei-cli "$command" --help 2>/dev/null | sed -n 's/^  \(-h, \)\{0,1\}\(--[a-z0-9-]*\).*/\2/p')
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  fi
}

complete -F _ziwei_cli ziwei-cli
