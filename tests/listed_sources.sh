#!/bin/sh
# The CMakeLists.txt files name their sources and tests one by one. A file
# that its folder's list leaves out is never built, and a test file never
# runs, without a word from the build: this names each such file and fails.
# A list that still gathers its folder by pattern takes every file anyway.
# usage: listed_sources.sh ROOT
root="${1:?usage: listed_sources.sh ROOT}"
status=0
for list in $(find "$root" -name .git -prune -o -name CMakeLists.txt -print); do
    folder=$(dirname "$list")
    if grep -q 'file(GLOB' "$list"; then
        continue
    fi
    for source in "$folder"/*.cpp; do
        [ -e "$source" ] || continue
        name=$(basename "$source")
        if ! grep -qwF "$name" "$list"; then
            echo "${source#"$root"/} is not named in ${list#"$root"/}"
            status=1
        fi
    done
done
exit $status
