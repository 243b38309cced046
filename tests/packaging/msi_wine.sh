#!/usr/bin/env bash
# The MSI installer as a Windows user meets it, under Wine in the build's
# prefix: an older version installed, then this one over it (one entry left
# in the installed programs, with its version and publisher; the user's
# setting kept); the programs, language files, README and licence in the user's
# programs folder, the same bytes as packed; the Start menu shortcut, whose
# target runs; the installed gaffer-cli on a demo league; then the
# uninstall, which leaves nothing but the user's own file.
#   msi_wine.sh ROOT PREFIX STAGE MSI OLD_MSI WORK_DIR VERSION
set -euo pipefail
root=$1 prefix=$2 stage=$3 msi=$4 old_msi=$5 work=$6 version=$7

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# No menu entries or file types on the machine running the tests: Wine
# would mirror the Start menu's shortcut into the desktop's menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
run() { "$root/scripts/wine-run" "$prefix" "$@" </dev/null; }
windows_path() { WINEPREFIX="$prefix" winepath -w "$1" 2>/dev/null; }
unix_path() { WINEPREFIX="$prefix" winepath -u "$1" 2>/dev/null; }
folder_of() { unix_path "$(run cmd /c echo "%$1%" | tr -d '\r')"; }
product_code() { msiinfo export "$1" Property | awk '$1 == "ProductCode" {print $2}' | tr -d '\r'; }
msiexec() { run msiexec "$1" "$(windows_path "$2")" /qn; }
listed() { run uninstaller --list | tr -d '\r' | grep -F "$1" || true; }
# What the installer's entry in the installed programs says (Wine keeps it
# in HKLM, Windows in the user's own part of the installer's data).
entry() {
    run reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" /v "$2" |
        tr -d '\r' | awk -v name="$2" '$1 == name {sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print}'
}

rm -rf "$work"
mkdir -p "$work"
new_code="$(product_code "$msi")" old_code="$(product_code "$old_msi")"
[ -n "$new_code" ] && [ -n "$old_code" ] && [ "$new_code" != "$old_code" ] ||
    { echo "FAIL: product codes '$new_code' and '$old_code'" >&2; exit 1; }
local_data="$(folder_of LOCALAPPDATA)"
start_menu="$(folder_of APPDATA)/Microsoft/Windows/Start Menu/Programs"
installed="$local_data/Programs/Gaffer"
shortcut="$start_menu/Gaffer.lnk"

# What a failed run before may have left, so this one starts clean.
for code in "$new_code" "$old_code"; do
    [ -z "$(listed "$code")" ] || run msiexec /x "$code" /qn || true
done
rm -rf "$installed"
programs_before=no
[ -d "$local_data/Programs" ] && programs_before=yes
# Where an install puts anything: the user's programs folder, the Start
# menu, the installer's data of the user and of the system. (The rest of
# the prefix is the other tests', which run beside this one.)
roaming="$(folder_of APPDATA)"
snapshot() {
    { find "$local_data/Programs" "$start_menu" "$roaming/Microsoft/Installer" \
        "$prefix/drive_c/windows/Installer" 2>/dev/null || true; } | sort
}
snapshot >"$work/before.txt"

# An older version, then this one over it.
msiexec /i "$old_msi" || fail "msiexec /i of the older version failed"
[ -n "$(listed "$old_code")" ] || fail "the older version is not in the installed programs"
printf '[OPTION]\r\nLanguage=1\r\n' >"$installed/OPTION.ini"
msiexec /i "$msi" || fail "msiexec /i failed"
[ -n "$(listed "$new_code")" ] || fail "Gaffer $version is not in the installed programs"
[ -z "$(listed "$old_code")" ] || fail "the older version is still installed beside $version"
[ "$(run uninstaller --list | grep -c '|||Gaffer')" -eq 1 ] ||
    fail "the installed programs list Gaffer more than once: $(run uninstaller --list)"
[ "$(entry "$new_code" DisplayVersion)" = "$version" ] ||
    fail "the entry's version is '$(entry "$new_code" DisplayVersion)', not $version"
[ "$(entry "$new_code" Publisher)" = "Gaffer developers" ] ||
    fail "the entry's publisher is '$(entry "$new_code" Publisher)'"

# The files, as packed; the user's setting through the upgrade.
for file in gaffer.exe gaffer-cli.exe english.txt chinese.txt README.txt LICENSE.txt; do
    cmp -s "$stage/$file" "$installed/$file" || fail "$file is not installed as packed"
done
[ -f "$installed/OPTION.ini" ] || fail "the upgrade lost the user's OPTION.ini"

# The shortcut: a link to the installed gaffer.exe, its icon beside it in
# the installer's data, and its target runs.
if [ -f "$shortcut" ]; then
    target="$(strings "$shortcut" | grep -i -m1 '^[A-Z]:\\.*\\gaffer\.exe$' || true)"
    [ "$(unix_path "$target")" = "$installed/gaffer.exe" ] ||
        fail "the shortcut's target is '$target', not the installed gaffer.exe"
    icon="$(strings -el "$shortcut" | grep -io '[A-Z]:\\.*\.ico$' | head -n 1 || true)"
    [ -n "$icon" ] && [ -f "$(unix_path "$icon")" ] || fail "the shortcut's icon '$icon' is not there"
    said="$(run "$(unix_path "$target")" --version | tr -d '\r')" || true
    [ "$said" = "gaffer $version" ] || fail "the shortcut's target says '$said'"
else
    fail "no Start menu shortcut $shortcut"
fi

# The installed gaffer-cli, from a folder of its own, on a demo league.
league="$work/league"
cli="$installed/gaffer-cli.exe"
(cd "$work" && run "$cli" demo "$(windows_path "$work")\\league" >/dev/null) ||
    fail "the installed gaffer-cli demo failed"
verdict="$(cd "$work" && run "$cli" verify "$(windows_path "$league/EDIT.bin")" \
    "$(windows_path "$league/ML_DEMO.bin")" | tr -d '\r')" || fail "gaffer-cli verify failed: $verdict"
[ "$(grep -c ': ok' <<<"$verdict")" -eq 2 ] || fail "the installed gaffer-cli verify says: $verdict"

# The uninstall: nothing of the installer's own is left.
msiexec /x "$msi" || fail "msiexec /x failed"
[ -z "$(listed "$new_code")" ] || fail "Gaffer is still in the installed programs"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
left="$(ls -A "$installed" 2>/dev/null | tr '\n' ' ')"
[ "$left" = "OPTION.ini " ] || fail "the programs folder holds '$left', not the user's OPTION.ini alone"
run reg query 'HKCU\Software\Gaffer' >/dev/null 2>&1 && fail "HKCU\\Software\\Gaffer is left"
rm -rf "$installed"
# Windows Installer leaves a folder that is not empty; the user's file kept
# the programs folder above it too.
[ "$programs_before" = yes ] || rmdir "$local_data/Programs" 2>/dev/null || true
snapshot >"$work/after.txt"
diff -u "$work/before.txt" "$work/after.txt" || fail "the uninstall left the files above"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "MSI installed, upgraded over $old_code, run and uninstalled"
