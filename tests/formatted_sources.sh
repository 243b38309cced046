#!/bin/sh
# Every product and test file is in the root .clang-format's style, braces
# included (InsertBraces, which needs clang-format 16: older versions read
# the file but format it otherwise). A file out of style is named with the
# first lines clang-format would change.
# usage: formatted_sources.sh ROOT [CLANG_FORMAT]
root="${1:?usage: formatted_sources.sh ROOT [CLANG_FORMAT]}"
format="${2:-clang-format-16}"
command -v "$format" >/dev/null 2>&1 || { echo "$format is not installed (scripts/bootstrap installs it)"; exit 1; }
status=0
for file in $(find "$root" \( -name .git -o -name build \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort); do
    if ! "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "${file#"$root"/} is not formatted:"
        "$format" --style=file --dry-run "$file" 2>&1 | head -6
        status=1
    fi
done
exit $status
