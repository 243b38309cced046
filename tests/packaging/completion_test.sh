#!/usr/bin/env bash
# gaffer-cli's bash completion, as bash calls it: each line typed gives the
# words offered, or readline's file names, or nothing at all.
#   completion_test.sh COMPLETION_FILE
set -uo pipefail
. "$1"

# compopt works only inside a real completion; here it records its request.
compopt() { file_names_off="$*"; }

# complete_line "LINE": the words offered for the last word of LINE (a line
# ending in a space completes an empty word), and whether file names stay on.
complete_line() {
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    file_names_off=""
    _gaffer_cli
    offered="${COMPREPLY[*]}"
    if [ -n "$file_names_off" ]; then offered+=" (no file names)"; fi
}

failures=0
check() {
    complete_line "$1"
    if [ "$offered" != "$2" ]; then
        echo "FAIL: '$1' offers '$offered', expected '$2'" >&2
        failures=$((failures + 1))
    fi
}

check "gaffer-cli ex" "export"
check "gaffer-cli d" "dump diff demo"
check "gaffer-cli --v" "--version"
check "gaffer-cli help ver" "verify"
check "gaffer-cli export --c" "--club"
check "gaffer-cli export -" "-h --help --club --team -o --output --force"
check "gaffer-cli import EDIT.bin ML_01.bin club.csv --d" "--dry-run"
check "gaffer-cli apply --no" "--no-backup"
check "gaffer-cli demo --f" "--force"
# Paths are file names; a team id is a number, with nothing to offer.
check "gaffer-cli verify " ""
check "gaffer-cli export EDIT.bin ML_01.bin -o " ""
check "gaffer-cli apply EDIT.bin ML_01.bin edits.json --out-ml " ""
check "gaffer-cli export EDIT.bin ML_01.bin --team " " (no file names)"
# The subcommand is found after gaffer-cli's own options.
check "gaffer-cli --help im" "import"

complete -p gaffer-cli | grep -q -- "-o default -F _gaffer_cli" || {
    echo "FAIL: the completion is not registered for gaffer-cli" >&2
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ] || exit 1
