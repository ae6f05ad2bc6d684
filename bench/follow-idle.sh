#!/usr/bin/env bash
# Follow mode's idle cost: KALDO.EXE under Wine showing an unchanged file for
# SECONDS (default 60), once with follow mode (option F) and once without, in
# one run; prints the CPU seconds each process used (user + system, from
# /proc) and the difference.
# Usage: bench/follow-idle.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build/win64}"
SECONDS_IDLE="${2:-60}"
source "$ROOT/scripts/wine-env.sh"
kaldo_wine_prefix
kaldo_start_xvfb
trap 'wineserver -k >/dev/null 2>&1; kaldo_stop_xvfb' EXIT
wineserver -p >/dev/null 2>&1
wine wineboot >/dev/null 2>&1 </dev/null

file="$WINEPREFIX/drive_c/follow-idle.log"
seq 1 100000 | sed 's/^/log line /' >"$file"
ticks=$(getconf CLK_TCK)

# cpu_of PID: user + system ticks of the process.
cpu_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure OPTIONS: starts the viewer on the file, waits until it is idle,
# then counts its CPU over the idle time.
measure() {
    wine "$BUILD/bin/KALDO.EXE" $1 'C:\follow-idle.log' >/dev/null 2>&1 </dev/null &
    local pid=""
    for _ in $(seq 100); do
        pid=$(pgrep -n -f 'KALDO.EXE.*follow-idle' || true)
        [ -n "$pid" ] && break
        sleep 0.1
    done
    [ -n "$pid" ] || { echo "KALDO.EXE did not start" >&2; exit 1; }
    sleep 5  # start-up and the first page
    local before after
    before=$(cpu_of "$pid")
    sleep "$SECONDS_IDLE"
    after=$(cpu_of "$pid")
    kill "$pid" 2>/dev/null || true
    wait 2>/dev/null || true
    awk -v t="$ticks" -v a="$before" -v b="$after" 'BEGIN { printf "%.2f", (b - a) / t }'
}

with=$(measure "/F")
without=$(measure "")
awk -v w="$with" -v o="$without" -v s="$SECONDS_IDLE" 'BEGIN {
    printf "follow on:  %.2f s CPU in %d s (%.3f%%)\n", w, s, 100 * w / s
    printf "follow off: %.2f s CPU in %d s (%.3f%%)\n", o, s, 100 * o / s
    printf "cost of follow mode: %.2f s CPU per minute\n", (w - o) * 60 / s }'
