# Sourced: the environment of every Wine run, and helpers to make the private
# prefix and the private X display. ROOT must be the project's top folder.
export WINEPREFIX="${KALDO_WINEPREFIX:-$ROOT/build/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export LC_ALL=C.UTF-8

# Creates the prefix once: fonts copied in, no window manager, font
# replacements, no crash dialog, HTML pages opened in dillo (the help; with
# mshtml left out nothing else registers the page type). The marker names
# this recipe: an older prefix is made anew (one made before 32-bit Wine was
# installed cannot start any program once it is).
kaldo_wine_prefix() {
    [ -f "$WINEPREFIX/.kaldo-ready-4" ] && return 0
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # Greek, CJK and emoji for UTF-8 and UTF-16 text: fonts linked behind the
    # fixed face, which lacks them.
    cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    local reg="$WINEPREFIX/kaldo.reg"
    cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="Y"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"
"Courier"="Liberation Mono"
"Lucida Console"="Liberation Mono"
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CLASSES_ROOT\.html]
@="htmlfile"

[HKEY_CLASSES_ROOT\.htm]
@="htmlfile"
REG
    local link
    link=$(printf 'wqy-microhei.ttc,WenQuanYi Micro Hei Mono\0Symbola_hint.ttf,Symbola\0\0' |
        od -An -v -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//')
    printf '\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\n' >> "$reg"
    for face in "Liberation Mono" "Courier New" "Courier"; do
        printf '"%s"=hex(7):%s\n' "$face" "$link" >> "$reg"
    done
    # htmlfile opens with winebrowser, which hands the page to this browser.
    printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]\n"Browsers"="%s"\n' \
        "$ROOT/scripts/help-browser.sh" >> "$reg"
    wine regedit /S "$reg" >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.kaldo-ready-4"
}

# Starts a private Xvfb; sets DISPLAY and KALDO_XVFB_PID.
kaldo_start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    KALDO_XVFB_PID=$!
    local num
    read -r num <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$num"
    export KALDO_XVFB_PID
}

kaldo_stop_xvfb() {
    [ -n "${KALDO_XVFB_PID:-}" ] && kill "$KALDO_XVFB_PID" 2>/dev/null || true
    KALDO_XVFB_PID=""
}
