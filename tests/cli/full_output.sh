#!/bin/sh
# Commands whose output cannot be written fail: info and dump 1, diff 2.
set -u
cli="$1"
dir="$2"
"$cli" demo --force "$dir" >/dev/null || exit 1
pair="$dir/EDIT.bin $dir/ML_DEMO.bin"
for command in info dump; do
    # shellcheck disable=SC2086
    "$cli" $command $pair >/dev/full 2>/dev/null
    [ $? -eq 1 ] || { echo "$command to a full disk did not fail"; exit 1; }
done
# shellcheck disable=SC2086
"$cli" diff $pair $pair >/dev/full 2>/dev/null
[ $? -eq 2 ] || { echo "diff to a full disk did not fail"; exit 1; }
