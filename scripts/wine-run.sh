#!/usr/bin/env bash
# Runs a Windows program under the project's Wine environment (CTest's
# emulator). Wine's console writes CR LF; the CRs are dropped so that test
# names and output read as on the native side.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/wine-env.sh"
set -o pipefail
# Now and then Wine fails to start a program at all: it exits at once with
# an error and not a byte of output, so nothing ran. That start is made once
# more; a program that fails having written anything, or twice over, fails.
seen=$(mktemp)
trap 'rm -f "$seen"' EXIT
for attempt in 1 2; do
    wine "$@" | tr -d '\r' | tee "$seen"
    status=$?
    if [ "$status" -eq 0 ] || [ -s "$seen" ] || [ "$attempt" -eq 2 ]; then
        exit "$status"
    fi
    echo "wine-run: $1 exited with $status before writing anything; starting it again" >&2
done
