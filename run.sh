#!/usr/bin/env bash
# Installs what is missing, builds KALDO.EXE and starts it under Wine with
# the given arguments. Without an X display it starts a virtual one and
# writes a screenshot of the screen to build/run-screenshot.png.
# Usage: ./run.sh [--win32] [ARGS...]   (--win32: the 32-bit build)
set -eu
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"
arch=win64
if [ "${1:-}" = --win32 ]; then
    arch=win32
    shift
fi
"$ROOT/scripts/install-deps.sh"
cmake --preset "$arch" >/dev/null
cmake --build "$ROOT/build/$arch" -j"$(nproc)" --target KALDO >/dev/null

source "$ROOT/scripts/wine-env.sh"
source "$ROOT/scripts/print-queue.sh"
kaldo_wine_prefix
# Printing goes to a PDF printer; its files land in build/print-out/first.
kaldo_print_queue || echo "No CUPS: printing is not available."
exe="$ROOT/build/$arch/bin/KALDO.EXE"

# Unix paths among the arguments become the Windows paths Wine maps them to.
args=()
for a in "$@"; do
    if [ -e "$a" ]; then
        full=$(realpath "$a")
        args+=("Z:${full//\//\\}")
    else
        args+=("$a")
    fi
done

if [ -n "${DISPLAY:-}" ]; then
    exec wine "$exe" "${args[@]}"
fi

kaldo_start_xvfb
trap 'wineserver -k >/dev/null 2>&1; kaldo_stop_xvfb' EXIT
wine "$exe" "${args[@]}" &
viewer=$!
shot="$ROOT/build/run-screenshot.png"
# Wait for the viewer's window (or its Open dialog), then let it paint. An
# emulated 32-bit start takes longer.
wait_default=30
[ "$arch" = win32 ] && [ "${KALDO_WINE32:-}" = emulated ] && wait_default=90
for _ in $(seq 1 ${KALDO_RUN_SECONDS:-$wait_default}); do
    kill -0 "$viewer" 2>/dev/null || break
    if xwininfo -root -tree 2>/dev/null | grep -q -e '"Ambrel' -e '"Open"'; then
        sleep 2
        break
    fi
    sleep 1
done
if kill -0 "$viewer" 2>/dev/null; then
    import -window root "$shot" && echo "Screenshot: $shot"
    kill "$viewer" 2>/dev/null || true
else
    status=0
    wait "$viewer" || status=$?
    echo "KALDO.EXE ended with status $status"
fi
