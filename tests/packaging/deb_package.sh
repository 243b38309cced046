#!/usr/bin/env bash
# The Debian package of the build, made by CPack as scripts/package makes it:
# named gaffer_VERSION_ARCH.deb, holding the installed tree, its Depends the
# libraries the programs link plus the fonts the window draws with, and
# lintian finds no error in it. Every date in it is EPOCH, the date the
# build was configured with (the commit's), so packing the same commit
# again makes the same bytes.
#   deb_package.sh BUILD_DIR WORK_DIR APP_ID VERSION EPOCH
set -euo pipefail
build=$1 work=$2 app=$3 version=$4 epoch=$5
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/expected_files.sh"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
env -u SOURCE_DATE_EPOCH cpack --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb="$work/gaffer_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; ls "$work" >&2; exit 1; }

echo "contents of $(basename "$deb"):"
dpkg-deb -c "$deb"
if ! diff -u <(expected_files "$app" | sort) \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort); then
    fail "the package's files are not the installed tree"
fi
dpkg-deb -c "$deb" | awk '$2 != "root/root" {bad = 1} END {exit bad}' ||
    fail "files not owned by root"

# The dates: of the ar members (the 12 bytes after each 16-byte name), and
# of every entry of the two archives inside.
offset=8
size="$(stat -c %s "$deb")"
while [ "$offset" -lt "$size" ]; do
    header="$(dd if="$deb" bs=1 skip="$offset" count=60 status=none)"
    name="$(sed 's/ *$//' <<<"${header:0:16}")" mtime="$(sed 's/ *$//' <<<"${header:16:12}")"
    [ "$mtime" = "$epoch" ] || fail "the package's member $name is dated $mtime, not $epoch"
    length="$(sed 's/ *$//' <<<"${header:48:10}")"
    offset=$((offset + 60 + length + length % 2))
done
extracted="$work/extracted"
mkdir -p "$extracted"
(cd "$extracted" && ar x "$deb")
for archive in "$extracted"/control.tar.* "$extracted"/data.tar.*; do
    dated="$(tar -tvf "$archive" --full-time --utc | awk '{print $4 " " $5}' | sort -u)"
    [ "$dated" = "$(date -u -d "@$epoch" '+%F %T')" ] ||
        fail "$(basename "$archive") holds entries dated $(tr '\n' ',' <<<"$dated") (not the epoch $epoch)"
done

depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for package in fonts-wqy-microhei fonts-wine libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
    tr ',' '\n' <<<"$depends" | grep -q "^ *$package\( \|$\)" || fail "Depends lacks $package"
done
[ "$(dpkg-deb -f "$deb" Package)" = gaffer ] || fail "the package is not named gaffer"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

echo "lintian:"
lintian --fail-on error "$deb" || fail "lintian reports errors"

[ "$failures" -eq 0 ] || exit 1
