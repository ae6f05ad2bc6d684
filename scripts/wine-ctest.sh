#!/usr/bin/env bash
# Runs the Windows tests of BUILD_DIR through CTest under Wine, on a private
# prefix and a private X display, both set up and torn down here.
# Usage: scripts/wine-ctest.sh BUILD_DIR [ctest arguments...]
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift
source "$ROOT/scripts/wine-env.sh"
source "$ROOT/scripts/print-queue.sh"

kaldo_wine_prefix
# The PDF printers the print tests print to and read back.
kaldo_print_queue || echo "!! no CUPS: the print tests cannot print"
kaldo_start_xvfb
# Warm Wine up and keep one hidden window alive: otherwise its services hold
# the first test's output pipe open and every test pays their start.
wineserver -p >/dev/null 2>&1
wine wineboot >/dev/null 2>&1 </dev/null
keeper="$build/bin/wine-keeper.exe"
keeper_pid=""
if [ -f "$keeper" ]; then
    wine "$keeper" >/dev/null 2>&1 </dev/null &
    keeper_pid=$!
fi

(cd "$build" && ctest "$@")
status=$?

[ -n "$keeper_pid" ] && kill "$keeper_pid" 2>/dev/null
wineserver -k >/dev/null 2>&1
kaldo_stop_xvfb
exit $status
