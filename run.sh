#!/usr/bin/env bash
# Installs what is missing, builds KALDO.EXE and starts it under Wine with
# the given arguments. Without an X display it starts a virtual one and
# writes a screenshot of the screen to build/run-screenshot.png.
set -eu
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"
"$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$ROOT/build/win64" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$ROOT/build/win64" -j"$(nproc)" --target KALDO >/dev/null

source "$ROOT/scripts/wine-env.sh"
kaldo_wine_prefix
exe="$ROOT/build/win64/bin/KALDO.EXE"

# Unix paths among the arguments become the Windows paths Wine maps them to.
args=()
for a in "$@"; do
    if [ -e "$a" ]; then
        args+=("$(winepath -w "$a" 2>/dev/null)")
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
wait_s=${KALDO_RUN_SECONDS:-6}
sleep "$wait_s"
if kill -0 "$viewer" 2>/dev/null; then
    import -window root "$shot" && echo "Screenshot: $shot"
    kill "$viewer" 2>/dev/null || true
else
    wait "$viewer"
    echo "KALDO.EXE ended with status $?"
fi
