#!/usr/bin/env bash
# Times Go To's line count against `wc -l` on the same 1 GiB text file (in
# the page cache), in one run, best of RUNS each, beside the search over the
# same file for a pattern it does not hold; prints GB/s of all three.
# Usage: bench/compare-lines.sh [LINE_COUNT_BENCH] [DATA_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="${1:-}"
DATA="${2:-${TMPDIR:-/tmp}/kaldo-bench}"
RUNS="${RUNS:-5}"
if [ -z "$BENCH" ]; then
    BENCH="$ROOT/build/bench-lines/bench/line_count_bench"
    cmake -S "$ROOT" -B "$ROOT/build/bench-lines" -DCMAKE_BUILD_TYPE=Release -DKALDO_TESTS=OFF \
          >/dev/null
    cmake --build "$ROOT/build/bench-lines" -j2 --target line_count_bench >/dev/null
fi
mkdir -p "$DATA"
FILE="$DATA/lines-1g.txt"
if [ ! -s "$FILE" ] || [ "$(stat -c %s "$FILE")" -ne 1073741824 ]; then
    # Lines of 1 to 120 characters with LF and CR LF ends, deterministic.
    awk 'BEGIN { srand(19); for (i = 0; i < 65536; ++i) {
        n = int(rand() * 120) + 1; s = ""; for (k = 0; k < n; ++k) s = s "x";
        printf "%s%s", s, (i % 3 ? "\n" : "\r\n") } }' >"$DATA/seed.txt"
    while [ "$(stat -c %s "$FILE" 2>/dev/null || echo 0)" -lt 1073741824 ]; do
        cat "$DATA/seed.txt" >>"$FILE"
    done
    truncate -s 1073741824 "$FILE"
fi
cat "$FILE" >/dev/null  # into the page cache
bytes=$(stat -c %s "$FILE")
best() {  # best wall time of RUNS runs of "$@"
    local b=999999 t
    for _ in $(seq "$RUNS"); do
        t=$( { /usr/bin/time -f %e "$@" >/dev/null; } 2>&1 | tail -n 1)
        b=$(awk -v a="$b" -v c="$t" 'BEGIN { print (c < a) ? c : a }')
    done
    echo "$b"
}
ours=$(best "$BENCH" "$FILE")
search=$(best "$BENCH" "$FILE" search)
wc=$(best wc -l "$FILE")
awk -v b="$bytes" -v o="$ours" -v w="$wc" -v s="$search" 'BEGIN {
    printf "line count (Go To): %.2f s  %.2f GB/s\n", o, b / (o > 0 ? o : 0.001) / 1e9
    printf "wc -l:              %.2f s  %.2f GB/s\n", w, b / (w > 0 ? w : 0.001) / 1e9
    printf "search (no match):  %.2f s  %.2f GB/s\n", s, b / (s > 0 ? s : 0.001) / 1e9
    printf "ratio ours/wc:      %.2f\n", o / (w > 0 ? w : 0.001) }'
echo "lines: ours $("$BENCH" "$FILE" | head -n 1 | cut -d' ' -f1), wc -l $(wc -l <"$FILE")" \
    "(wc counts line ends; the file is cut at 1 GiB inside a line, which counts as a line here)"
