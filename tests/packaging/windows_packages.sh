#!/usr/bin/env bash
# The Windows packages as they are shipped: the same six files in the zip
# and the MSI, the programs stripped of their debug sections and symbols
# (the build's own keep theirs), the MSI a per-user install with its
# shortcut, upgrade code and licence, the licence's text, and the README
# naming every command of gaffer-cli, the Windows version needed, the
# user's folders and the licence.
#   windows_packages.sh BUILD_DIR STAGE ZIP MSI OBJDUMP GAFFER_CLI WORK_DIR ROOT
set -euo pipefail
build=$1 stage=$2 zip=$3 msi=$4 objdump=$5 cli=$6 work=$7 root=$8

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
files="LICENSE.txt README.txt chinese.txt english.txt gaffer-cli.exe gaffer.exe"

rm -rf "$work"
mkdir -p "$work"
[ "$(ls "$stage" | sort | tr '\n' ' ')" = "$files " ] || fail "the packed files are $(ls "$stage")"

# Stripped: no .debug_ section left, and no symbol table.
for program in gaffer.exe gaffer-cli.exe; do
    sections="$("$objdump" -h "$stage/$program")"
    ! grep -q ' \.debug_' <<<"$sections" || fail "the packed $program has debug sections"
    "$objdump" -t "$stage/$program" | grep -q '^\[' && fail "the packed $program has symbols"
    "$objdump" -h "$build/bin/$program" | grep -q ' \.debug_' ||
        fail "the build's own $program lost its debug sections"
    echo "$program: $(stat -c %s "$build/bin/$program") bytes built, $(stat -c %s "$stage/$program") packed"
done

# The zip: one folder with the files, as staged.
name="$(basename "$zip" .zip)"
(cd "$work" && cmake -E tar xf "$zip")
[ "$(ls "$work/$name" | sort | tr '\n' ' ')" = "$files " ] ||
    fail "the zip holds $(cmake -E tar tf "$zip" | tr '\n' ' ')"
for file in $files; do
    cmp -s "$stage/$file" "$work/$name/$file" || fail "$file in the zip is not the packed one"
done

# The MSI: the same files, per user (no elevation: bit 3 of the word
# count, and no ALLUSERS), a shortcut to gaffer.exe, the upgrade code
# that finds older versions.
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
[ "$(table File | cut -f3 | sed 's/.*|//' | sort | tr '\n' ' ')" = "$files " ] ||
    fail "the MSI's files are $(table File | cut -f3 | tr '\n' ' ')"
words="$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')"
[ -n "$words" ] && [ $((words & 8)) -eq 8 ] || fail "the MSI asks for elevation (word count $words)"
table Property | grep -q '^ALLUSERS' && fail "the MSI sets ALLUSERS"
table Shortcut | grep -q '^GafferShortcut	ProgramMenuFolder	Gaffer	StartMenuShortcut	\[INSTALLDIR\]gaffer.exe' ||
    fail "no Start menu shortcut to gaffer.exe: $(table Shortcut)"
upgrade="$(table Property | awk '$1 == "UpgradeCode" {print $2}')"
table Upgrade | grep -q "^$upgrade		" || fail "no upgrade of older versions in the MSI"
table Property | grep -q $'^ARPCOMMENTS\t.*MIT licence' ||
    fail "the MSI's entry does not name the licence: $(table Property | grep ARPCOMMENTS)"

# The licence goes with every copy, in Windows' line ends.
tr -d '\r' <"$stage/LICENSE.txt" | cmp -s - "$root/LICENSE" || fail "LICENSE.txt is not the project's LICENSE"
grep -q $'\r$' "$stage/LICENSE.txt" || fail "LICENSE.txt has no CR LF lines"

# The README, in the words of the programs it comes with.
readme="$stage/README.txt"
grep -q $'\r$' "$readme" || fail "README.txt has no CR LF lines"
for sub in $("$cli" help | tr -d '\r' | sed -n '/^Subcommands:/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
    grep -qw -- "$sub" "$readme" || fail "README.txt does not name the command $sub"
done
for text in 'Windows 10 version 1903' '%LOCALAPPDATA%\gaffer\backups' '%LOCALAPPDATA%\gaffer\unsaved' \
    '%APPDATA%\gaffer' 'OPTION.ini' 'LICENSE.txt' 'MIT licence'; do
    grep -qF -- "$text" "$readme" || fail "README.txt does not say $text"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "Windows packages checked"
