#!/bin/sh
# apply EDIT ML - : the edits come from standard input.
set -eu
cli="$1"
dir="$2"
"$cli" demo --force "$dir" >/dev/null
echo '[{"players": [0], "set": {"stats": {"0": 91}}}]' |
    "$cli" apply "$dir/EDIT.bin" "$dir/ML_DEMO.bin" - >/dev/null
"$cli" dump "$dir/EDIT.bin" "$dir/ML_DEMO.bin" | tr -d ' \n' |
    grep -q '"players":\[{[^{}]*"index":0,[^{}]*"stats":\[91,'
