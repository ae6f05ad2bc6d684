#!/usr/bin/env bash
# The list of matching lines on a 1 GiB log with 1,000,000 matching lines,
# in the viewer's own windows under Wine: the time to the first screen of
# hits, the time to the full list, and the process's memory, for a regular
# expression and for a literal search. The log is made once in
# build/bench/ and kept. Prints the machine's load with the figures.
# Usage: bench/matching-lines.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${1:-$ROOT/build/win64}"
source "$ROOT/scripts/wine-env.sh"

log="$ROOT/build/bench/matching-1g.log"
if [ "$(stat -c %s "$log" 2>/dev/null || echo 0)" != 1073741824 ]; then
    mkdir -p "$(dirname "$log")"
    echo "making $log"
    python3 - "$log" <<'PY'
import sys
# 1,000,000 blocks, each a matching line and ten other lines, padded so that
# the blocks add up to exactly 1 GiB.
total, hits = 1 << 30, 1000000
with open(sys.argv[1], "w", buffering=1 << 22) as out:
    for i in range(hits):
        size = (i + 1) * total // hits - i * total // hits
        t = i * 86
        stamp = "2024-01-05T%02d:%02d:%02d.%03d" % (t // 3600000 % 24, t // 60000 % 60, t // 1000 % 60, t % 1000)
        block = "%s ERROR %d timeout on worker %d\n" % (stamp, i, i % 64)
        for k in range(10):
            block += "%s INFO  request %d served in %d ms path=/api/v1/items/%d\n" % (stamp, i * 10 + k, (i * 7 + k) % 500, k)
        pad = size - len(block)
        if pad > 0:
            block = block[:-1] + "x" * pad + "\n"
        else:
            block = block[:size - 1] + "\n"
        out.write(block)
PY
fi
[ "$(stat -c %s "$log")" = 1073741824 ] || { echo "the log is not 1 GiB" >&2; exit 1; }

kaldo_wine_prefix
kaldo_start_xvfb
trap 'wineserver -k >/dev/null 2>&1; kaldo_stop_xvfb' EXIT
wineserver -p >/dev/null 2>&1
wine wineboot >/dev/null 2>&1 </dev/null

winpath="Z:$(echo "$log" | tr / '\\')"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for run in "--regex|ERROR [0-9]+ timeout" "--literal|ERROR"; do
    kind="${run%%|*}"
    search="${run#*|}"
    # A first read of the file puts it in the page cache for both runs.
    cat "$log" >/dev/null
    wine "$BUILD/bin/matching-lines-bench.exe" "$winpath" "$kind" "$search" 2>/dev/null </dev/null
    echo
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
