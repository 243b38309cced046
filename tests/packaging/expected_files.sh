# Sourced by the packaging tests: every file an install under /usr holds,
# one path a line (relative to the root), for the application id $1.
expected_files() {
    local app=$1 size
    printf '%s\n' \
        usr/bin/gaffer \
        usr/bin/gaffer-cli \
        "usr/share/applications/$app.desktop" \
        usr/share/bash-completion/completions/gaffer-cli \
        usr/share/doc/gaffer/changelog.gz \
        usr/share/doc/gaffer/copyright \
        usr/share/gaffer/chinese.txt \
        usr/share/gaffer/english.txt \
        "usr/share/icons/hicolor/scalable/apps/$app.svg" \
        usr/share/man/man1/gaffer-cli.1.gz \
        usr/share/man/man1/gaffer.1.gz \
        "usr/share/metainfo/$app.metainfo.xml" \
        "usr/share/mime/packages/$app.xml"
    for size in 16 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x$size/apps/$app.png"
    done
}
