# What scripts/build-windows and scripts/wine-run share (sourced, POSIX sh):
# the Wine prefix the cross-built programs run in, its server kept booted
# across calls, and an X display of the run's own for their windows when
# none is given.

# gaffer_wine_prefix PREFIX: makes the prefix once, by one caller at a time.
# Its windows are left to Wine rather than to a window manager: an X server
# without one (Xvfb) never answers the requests of managed windows, and Wine
# waits two seconds for that answer each time a window hides. Wine's own
# faces (Debian's fonts-wine: MS Sans Serif, Tahoma behind MS Shell Dlg, the
# raster faces) are linked into the prefix's Fonts folder, where Debian's
# Wine finds them; without them every face falls back to a system face of
# other metrics. The dialog faces have no Chinese letters: a CJK face
# (Debian's fonts-wqy-microhei) is linked in beside them, and stands in
# (FontSubstitutes) for the Chinese faces of Windows that Wine links to the
# dialog face (the SystemLink of Tahoma, which Wine writes anew at each
# start, so that list itself cannot be changed): Chinese labels and names
# are drawn, not shown as boxes. Services started here get /dev/null for
# their streams:
# they would keep a caller's pipe open (a build or CTest would wait for
# them forever).
gaffer_wine_fonts=/usr/share/wine/fonts
gaffer_cjk_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
gaffer_cjk_face="WenQuanYi Micro Hei"
gaffer_font_substitutes='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
gaffer_wine_prefix_version=4
gaffer_wine_prefix() {
  _prefix="$1"
  _ready="$_prefix/.gaffer-ready"
  if [ "$(cat "$_ready" 2>/dev/null)" = "$gaffer_wine_prefix_version" ]; then
    return 0
  fi
  mkdir -p "$_prefix"
  (
    flock 9
    if [ "$(cat "$_ready" 2>/dev/null)" != "$gaffer_wine_prefix_version" ]; then
      WINEPREFIX="$_prefix" wineboot -i </dev/null >/dev/null 2>&1
      WINEPREFIX="$_prefix" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
        </dev/null >/dev/null 2>&1
      mkdir -p "$_prefix/drive_c/windows/Fonts"
      for _face in "$gaffer_wine_fonts"/* "$gaffer_cjk_font"; do
        [ -e "$_face" ] && ln -sf "$_face" "$_prefix/drive_c/windows/Fonts/"
      done
      for _face in SimSun "Microsoft YaHei" "Microsoft YaHei UI"; do
        WINEPREFIX="$_prefix" wine reg add "$gaffer_font_substitutes" /v "$_face" \
          /d "$gaffer_cjk_face" /f </dev/null >/dev/null 2>&1
      done
      # The services of the first start took the settings from before; left
      # running, they make every program that opens a window wait some twenty
      # seconds. Nothing else runs in the prefix yet (the others wait for it).
      WINEPREFIX="$_prefix" wineserver -k </dev/null >/dev/null 2>&1 || true
      WINEPREFIX="$_prefix" wineserver -w </dev/null >/dev/null 2>&1 || true
      echo "$gaffer_wine_prefix_version" >"$_ready"
    fi
  ) 9>"$_prefix.lock"
}

# gaffer_wine_boot [SECONDS]: a Wine server for WINEPREFIX with Wine's
# services started, unless one is running already: the calls of a test run
# share one booted prefix instead of booting it each time. The server stays
# SECONDS after the last program has ended (for ever without; whoever asks
# for that stops it, as scripts/build-windows does). wineserver -p exits 0
# when it started the server and 2 when one was running; callers take turns,
# so a program never finds a server whose services are not started yet and
# starts them itself, holding the caller's pipes open.
gaffer_wine_boot() {
  (
    flock 8
    _status=0
    # The server and the services must not inherit the lock: they would
    # hold it for as long as they run.
    wineserver "-p${1:-}" </dev/null >/dev/null 2>&1 8>&- || _status=$?
    case "$_status" in
      0) wineboot </dev/null >/dev/null 2>&1 8>&- ;;
      2) ;;
      *) echo "wineserver did not start (status $_status)" >&2; exit 1 ;;
    esac
  ) 8>"$WINEPREFIX.boot.lock"
}

# gaffer_start_xvfb: an Xvfb on a display number no other server holds (the
# server picks it and says which), exported as DISPLAY.
gaffer_xvfb_pid=""
gaffer_start_xvfb() {
  _number="$(mktemp)"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$_number" </dev/null >/dev/null 2>&1 &
  gaffer_xvfb_pid=$!
  _waited=0
  while [ ! -s "$_number" ]; do
    if ! kill -0 "$gaffer_xvfb_pid" 2>/dev/null || [ "$_waited" -ge 200 ]; then
      rm -f "$_number"
      echo "Xvfb did not start" >&2
      return 1
    fi
    sleep 0.05
    _waited=$((_waited + 1))
  done
  DISPLAY=":$(head -n 1 "$_number")"
  export DISPLAY
  rm -f "$_number"
}

# gaffer_stop_xvfb: stops the Xvfb gaffer_start_xvfb started, if any.
gaffer_stop_xvfb() {
  if [ -n "$gaffer_xvfb_pid" ]; then
    kill "$gaffer_xvfb_pid" 2>/dev/null || true
    wait "$gaffer_xvfb_pid" 2>/dev/null || true
    gaffer_xvfb_pid=""
  fi
}
