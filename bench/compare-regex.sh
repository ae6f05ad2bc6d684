#!/usr/bin/env bash
# Times `kaldo-dump --find-regex` against `rg -b -o --no-mmap` (every match's
# offset printed) on SIZE MiB (default 1024) of generated log lines in the
# page cache, for four patterns, in paired runs; prints the medians and the
# ratio of each pattern, and checks that both print the same offsets.
#
#   [SIZE=MIB] bench/compare-regex.sh [KALDO_DUMP]     (default build/native/kaldo-dump)
source "$(dirname "$0")/paired.sh"
DUMP=$(dump_program "${1:-}")
need_tools rg awk cmp
SIZE_MIB="${SIZE:-1024}"
FILE="$DATA/log-${SIZE_MIB}m.txt"
if [ ! -s "$FILE" ]; then
    # One MiB of log lines: a timestamp, a level, words, now and then an
    # "ERROR n timeout", an alpha_/beta_/gamma_ name or a warn(ing). Deterministic.
    awk -v bytes=1048576 'BEGIN {
        srand(23); n = split("ka ro te li an mu se po di ne ra to el in gu sa ve mo", syl, " ")
        split("INFO DEBUG WARN ERROR", level, " "); split("alpha beta gamma delta", name, " ")
        out = 0
        while (out < bytes) {
            line = sprintf("2024-%02d-%02dT%02d:%02d:%02d %s", 1 + int(rand() * 12), 1 + int(rand() * 28),
                           int(rand() * 24), int(rand() * 60), int(rand() * 60), level[1 + int(rand() * 4)])
            k = 3 + int(rand() * 12)
            for (i = 0; i < k; i++) {
                r = rand()
                if (r < 0.02) w = "ERROR " int(rand() * 1000) " timeout"
                else if (r < 0.05) w = name[1 + int(rand() * 4)] "_" syl[1 + int(rand() * n)] syl[1 + int(rand() * n)]
                else if (r < 0.07) w = (rand() < 0.5) ? "warning" : "Warn"
                else { w = ""; m = 1 + int(rand() * 3); for (j = 0; j < m; j++) w = w syl[1 + int(rand() * n)] }
                line = line " " w
            }
            print line; out += length(line) + 1
        }
    }' > "$DATA/log-seed.txt"
    # A little over SIZE MiB, whole lines.
    for _ in $(seq "$SIZE_MIB"); do cat "$DATA/log-seed.txt"; done > "$FILE.tmp"
    mv "$FILE.tmp" "$FILE"
    rm -f "$DATA/log-seed.txt"
fi
cat "$FILE" > /dev/null
export LC_ALL=C
bench_header
BYTES=$(stat -c %s "$FILE")
echo "== every match's offset, $FILE"

# name, pattern, caseless (0 or 1)
compare() {
    local name=$1 pattern=$2 caseless=$3 k=(--match-case) r=(-s)
    [ "$caseless" = 1 ] && { k=(); r=(-i); }
    "$DUMP" --find-regex "$pattern" "${k[@]}" "$FILE" > "$DATA/regex-kaldo.out" || true
    rg --no-config -b -o --no-mmap "${r[@]}" -e "$pattern" "$FILE" | cut -d: -f1 > "$DATA/regex-rg.out" || true
    if ! cmp -s "$DATA/regex-kaldo.out" "$DATA/regex-rg.out"; then
        echo "  $name: the offsets differ" >&2
        exit 1
    fi
    echo "-- $name: $(wc -l < "$DATA/regex-kaldo.out") matches"
    run_a() { "$DUMP" --find-regex "$pattern" "${k[@]}" "$FILE"; }
    run_b() { rg --no-config -b -o --no-mmap "${r[@]}" -e "$pattern" "$FILE"; }
    paired "kaldo-dump --find-regex" "rg -b -o --no-mmap" "$BYTES"
}

compare "ERROR [0-9]+ timeout" 'ERROR [0-9]+ timeout' 0
compare "(alpha|beta|gamma)_[a-z]+" '(alpha|beta|gamma)_[a-z]+' 0
compare "\\bwarn(ing)?\\b, caseless" '\bwarn(ing)?\b' 1
compare "timestamp" '[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}' 0
