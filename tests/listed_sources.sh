#!/bin/sh
# The CMakeLists.txt files name their sources and tests one by one. A file
# that its folder's list leaves out is never built, and a test file never
# runs, without a word from the build: this names each such file and fails.
# A subfolder without a CMakeLists.txt of its own (platform/posix/,
# platform/ui/qt/, cli/commands/) is named by the list above it, or by a
# .cmake file of its own that list includes (platform/ui/win32/sources.cmake).
# usage: listed_sources.sh ROOT
root="${1:?usage: listed_sources.sh ROOT}"
status=0
check() {  # folder, then the files that must name its sources
    folder=$1
    shift
    for source in "$folder"/*.cpp; do
        [ -e "$source" ] || continue
        name=$(basename "$source")
        if ! cat "$@" | grep -qwF "$name"; then
            echo "${source#"$root"/} is not named in ${1#"$root"/}"
            status=1
        fi
    done
}
for list in $(find "$root" -name .git -prune -o -name build -prune -o -name CMakeLists.txt -print); do
    folder=$(dirname "$list")
    check "$folder" "$list"
    for sub in "$folder"/*/; do
        sub=${sub%/}
        [ -d "$sub" ] && [ ! -e "$sub/CMakeLists.txt" ] || continue
        ls "$sub"/*.cpp >/dev/null 2>&1 || continue
        check "$sub" "$list" $(ls "$sub"/*.cmake 2>/dev/null)
    done
done
exit $status
