# Sourced: the environment of every Wine run, and helpers to make the private
# prefix and the private X display. ROOT must be the project's top folder.
export WINEPREFIX="${KALDO_WINEPREFIX:-$ROOT/build/wineprefix}"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export LC_ALL=C.UTF-8

# Every start goes through the 64-bit loader (see scripts/wine-loader/wine).
if [ -x /usr/lib/wine/wine64 ]; then
    case ":$PATH:" in
    *":$ROOT/scripts/wine-loader:"*) ;;
    *) export PATH="$ROOT/scripts/wine-loader:$PATH" ;;
    esac
    export WINELOADER=/usr/lib/wine/wine64
fi

# Whether 32-bit programs start here: natively, or under qemu's i386
# emulation where the kernel runs no 32-bit code (install-deps.sh registers
# it, with the mending of scripts/wine32/). Asked once per run; the answer is
# handed down to every script below.
if [ -z "${KALDO_WINE32:-}" ]; then
    KALDO_WINE32=no
    if [ -x /usr/lib/wine/wine ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
        KALDO_WINE32=yes
        [ -e /proc/sys/fs/binfmt_misc/kaldo-i386 ] && KALDO_WINE32=emulated
    fi
    export KALDO_WINE32
fi

# Creates the prefix once: fonts copied in, no window manager, font
# replacements, no crash dialog, HTML pages opened in dillo (the help; with
# mshtml left out nothing else registers the page type). One WoW64 prefix
# serves both builds: a 32-bit program and a 64-bit one must share a
# wineserver to talk over DDE. The marker names this recipe and the
# architectures the prefix was made for: any other prefix is made anew (one
# made before 32-bit Wine could run lacks its 32-bit half, and one made
# before wine32 was installed cannot start any program once it is).
kaldo_wine_prefix() {
    local arches=win64
    [ "$KALDO_WINE32" != no ] && arches="win64 win32"
    [ "$(cat "$WINEPREFIX/.kaldo-ready-5" 2>/dev/null)" = "$arches" ] && return 0
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wine wineboot -i >/dev/null 2>&1 || true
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
    echo "$arches" >"$WINEPREFIX/.kaldo-ready-5"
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
