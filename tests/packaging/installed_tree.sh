#!/usr/bin/env bash
# Installs the build into a staging folder and checks the tree as a desktop
# and a user meet it: the files and nothing else, the desktop entry, metainfo
# and MIME types valid, icons of their sizes, man pages without warnings;
# then runs the installed programs from an empty folder with a fresh home,
# with the installed tree alone: they find their language files and their
# folders, and write nothing where they were started.
#   installed_tree.sh BUILD_DIR WORK_DIR APP_ID
set -euo pipefail
build=$1 work=$2 app=$3
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/expected_files.sh"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$stage/usr"

# The tree: exactly the files expected.
if ! diff -u <(expected_files "$app" | sort) <(cd "$stage" && find . ! -type d | sed 's|^\./||' | sort); then
    fail "the installed files are not the expected ones"
fi
for program in gaffer gaffer-cli; do
    [ -x "$usr/bin/$program" ] || fail "$program is not executable"
done

# The desktop entry and the metainfo, as the desktop's tools read them.
desktop="$usr/share/applications/$app.desktop"
# Its hints too (two main categories put the program twice in the menus).
said="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate refuses $desktop"
[ -z "$said" ] || fail "desktop-file-validate: $said"
appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml" ||
    fail "appstreamcli refuses the metainfo"
grep -qx "Icon=$app" "$desktop" || fail "the desktop entry does not name the icon $app"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" \
    "$usr/share/metainfo/$app.metainfo.xml" || fail "the metainfo does not launch $app.desktop"

# The MIME types: the database built from the package knows the globs, and
# every type the desktop entry opens.
mime="$work/mime"
mkdir -p "$mime/packages"
cp "$usr/share/mime/packages/$app.xml" "$mime/packages/"
update-mime-database "$mime" || fail "update-mime-database refuses the MIME package"
for glob in "application/x-pes2011-master-league:ML*.bin" "application/x-pes2011-edit:EDIT.bin"; do
    grep -qxF "50:$glob:cs" "$mime/globs2" || fail "no case-sensitive glob $glob"
done
# As a file manager types files by name (GLib's reader of the database):
# the globs match in their own case only.
names="$work/names"
mkdir -p "$names"
while read -r name type; do
    printf x >"$names/$name"
    found="$(XDG_DATA_DIRS="$work" XDG_DATA_HOME="$work/none" \
        gio info -a standard::content-type "$names/$name" | sed -n 's/^ *standard::content-type: //p')"
    if [ "$type" = other ]; then
        case "$found" in application/x-pes2011-*) fail "$name is typed $found" ;; esac
    else
        [ "$found" = "$type" ] || fail "$name is typed $found, not $type"
    fi
done <<'NAMES'
ML_01.bin application/x-pes2011-master-league
ML.bin application/x-pes2011-master-league
EDIT.bin application/x-pes2011-edit
ml_01.bin other
mlp_weights.bin other
edit.bin other
Edit.bin other
ML_01.BIN other
NAMES
types="$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d')"
[ -n "$types" ] || fail "the desktop entry opens no MIME type"
for type in $types; do
    grep -qx "$type" "$mime/types" || fail "the desktop entry opens $type, which no package defines"
done

# The icons: each PNG of its folder's size (the IHDR's width and height).
for size in 16 32 48 64 128 256; do
    png="$usr/share/icons/hicolor/${size}x$size/apps/$app.png"
    read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
    [ "$w $h" = "$size $size" ] || fail "$png is $w x $h"
done
grep -q '<svg ' "$usr/share/icons/hicolor/scalable/apps/$app.svg" || fail "the SVG icon holds no svg"

# The man pages: roff that man reads without a warning, with the sections
# of the include files, gaffer-cli's with every subcommand of its help.
for page in gaffer gaffer-cli; do
    file="$usr/share/man/man1/$page.1.gz"
    title="$(echo "$page" | tr a-z A-Z)"
    zcat "$file" | grep -q "^\.TH $title \"1\"" || fail "$page.1 has no title line"
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)" || true
    [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
    for section in 'EXIT STATUS' ENVIRONMENT FILES EXAMPLES 'SEE ALSO'; do
        zcat "$file" | grep -qx "\.SH \"\?$section\"\?" || fail "$page.1 has no $section section"
    done
done

# The licence, as the metainfo names it and the copyright file holds it.
grep -qx '  <project_license>MIT</project_license>' "$usr/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo does not name the MIT licence"
copyright="$usr/share/doc/gaffer/copyright"
grep -qx 'License: MIT' "$copyright" || fail "the copyright file does not name the MIT licence"
license="$(cd "$(dirname "$0")/../.." && pwd)/LICENSE"
diff <(sed -n '/^Permission/,$p' "$license") \
    <(sed -n '/^License: MIT$/,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//') ||
    fail "the copyright file's licence text is not LICENSE's"
grep -qxF "Copyright: $(sed -n 's/^Copyright (c) //p' "$license")" "$copyright" ||
    fail "the copyright file's holder is not LICENSE's"

# Everything below runs from an empty folder, with a home of its own and
# only the variables a login gives.
empty="$work/empty"
home="$work/home"
runtime="$work/runtime"
mkdir -p "$empty" "$home"
mkdir -m 700 "$runtime"
run() {
    (cd "$empty" && env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$@")
}

for sub in $(run "$usr/bin/gaffer-cli" help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
    zcat "$usr/share/man/man1/gaffer-cli.1.gz" | grep -q "^\.SS \"gaffer-cli $sub\"" ||
        fail "gaffer-cli.1 does not explain $sub"
done

league="$work/league"
run "$usr/bin/gaffer-cli" demo "$league" >/dev/null || fail "gaffer-cli demo failed"
verdict="$(run "$usr/bin/gaffer-cli" verify "$league/EDIT.bin" "$league/ML_DEMO.bin")" ||
    fail "gaffer-cli verify failed: $verdict"
[ "$(grep -c ': ok' <<<"$verdict")" -eq 2 ] || fail "gaffer-cli verify says: $verdict"
# A save over a changed file backs it up into the home's data folder.
printf x | dd of="$league/ML_DEMO.bin" bs=1 seek=100 conv=notrunc status=none
run "$usr/bin/gaffer-cli" demo --force "$league" >/dev/null || fail "gaffer-cli demo --force failed"
ls "$home/.local/share/gaffer/backups/"ML_DEMO-*.bin >/dev/null 2>&1 ||
    fail "no backup in ~/.local/share/gaffer/backups"

screenshot() {
    run "$usr/bin/gaffer" --screenshot "$work/$1.png" "$league/EDIT.bin" "$league/ML_DEMO.bin" \
        2>"$work/$1.err" || fail "gaffer --screenshot failed: $(cat "$work/$1.err")"
    [ -s "$work/$1.png" ] || fail "gaffer --screenshot wrote no $1.png"
}
screenshot english
[ -f "$home/.config/gaffer/OPTION.ini" ] || fail "gaffer made no ~/.config/gaffer/OPTION.ini"
# The Chinese labels come from the installed chinese.txt: without it, the
# window stays as it is in English.
printf '[OPTION]\r\nLanguage=1\r\n' >"$home/.config/gaffer/OPTION.ini"
screenshot chinese
cmp -s "$work/english.png" "$work/chinese.png" && fail "the Chinese labels were not found"
mv "$usr/share/gaffer/chinese.txt" "$work/"
screenshot without-chinese
cmp -s "$work/english.png" "$work/without-chinese.png" ||
    fail "without chinese.txt the window differs from the English one"
mv "$work/chinese.txt" "$usr/share/gaffer/"

leftovers="$(ls -A "$empty")"
[ -z "$leftovers" ] || fail "written into the folder started from: $leftovers"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "installed tree checked: $(expected_files "$app" | wc -l) files"
