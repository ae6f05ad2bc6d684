#!/usr/bin/env bash
# Times `kaldo-dump --find` against grep and ripgrep on the same files, in one
# run, and prints the ratios.
#  1. A 1 GiB text file in the page cache with a 12-byte pattern only at its
#     very end: case-sensitive and case-insensitive, first match only.
#  2. A 256 MiB file where a pattern occurs about a million times: every
#     offset printed, time and count.
# Usage: bench/compare-search.sh [KALDO_DUMP] [DATA_DIR]
# Defaults: build/bench-search/kaldo-dump (built here in Release when missing) and
# ${TMPDIR:-/tmp}/kaldo-bench (the files are kept for the next run).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DUMP="${1:-}"
DATA="${2:-${TMPDIR:-/tmp}/kaldo-bench}"
RUNS="${RUNS:-5}"

if [ -z "$DUMP" ]; then
    DUMP="$ROOT/build/bench-search/kaldo-dump"
    cmake -S "$ROOT" -B "$ROOT/build/bench-search" -DCMAKE_BUILD_TYPE=Release -DKALDO_TESTS=OFF \
          -DKALDO_BENCH=OFF >/dev/null
    cmake --build "$ROOT/build/bench-search" -j2 --target kaldo-dump >/dev/null
fi
for tool in grep rg awk; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (scripts/install-deps.sh)" >&2; exit 2; }
done
mkdir -p "$DATA"

PATTERN="QuietNeedle9"          # 12 bytes, in no case anywhere but the end
BIG="$DATA/text-1g.txt"
HITS="$DATA/hits-256m.txt"
HIT_PATTERN="zebra-crossing"    # one line in 256 carries it

# One MiB of English-like text: words from syllables, capitals, digits and
# punctuation, lines of 40 to 100 characters. Deterministic.
make_seed() {
    awk -v bytes=1048576 -v extra="$1" 'BEGIN {
        srand(7); n = split("ka ro te li an mu se po di ne ra to el in gu sa ve mo", syl, " ")
        split(". , ; : ! ? - ( )", punct, " ")
        out = 0; line = ""; lines = 0
        while (out < bytes) {
            w = ""; k = 1 + int(rand() * 3)
            for (i = 0; i < k; i++) w = w syl[1 + int(rand() * n)]
            r = rand()
            if (r < 0.08) w = toupper(substr(w, 1, 1)) substr(w, 2)
            else if (r < 0.11) w = int(rand() * 10000)
            if (rand() < 0.1) w = w punct[1 + int(rand() * 9)]
            line = (line == "" ? w : line " " w)
            if (length(line) > 40 + rand() * 60) {
                lines++
                if (extra != "" && lines % 4 == 0) line = line " " extra
                print line; out += length(line) + 1; line = ""
            }
        }
    }'
}

make_files() {
    local seed="$DATA/seed.txt" size
    if [ ! -s "$BIG" ]; then
        make_seed "" > "$seed"
        : > "$BIG.tmp"
        for _ in $(seq 1024); do cat "$seed"; done > "$BIG.tmp"
        size=$(stat -c %s "$BIG.tmp")
        truncate -s $((size - ${#PATTERN})) "$BIG.tmp"
        printf '%s' "$PATTERN" >> "$BIG.tmp"
        mv "$BIG.tmp" "$BIG"
    fi
    if [ ! -s "$HITS" ]; then
        # About 256 bytes between hits: one in every fourth line of ~64 bytes.
        make_seed "$HIT_PATTERN" > "$seed"
        for _ in $(seq 256); do cat "$seed"; done > "$HITS.tmp"
        mv "$HITS.tmp" "$HITS"
    fi
    rm -f "$seed"
}

# Best wall time and best processor time (user + system) of $RUNS runs, in
# seconds, as "WALL CPU"; the output of the last run goes to $DATA/out.
best_time() {
    local wall="" cpu="" r u s
    for _ in $(seq "$RUNS"); do
        { TIMEFORMAT='%R %U %S'; time "$@" > "$DATA/out" 2>/dev/null; } 2> "$DATA/time" || true
        read -r r u s < "$DATA/time"
        wall=$(awk -v a="$r" -v b="$wall" 'BEGIN { print (b == "" || a < b) ? a : b }')
        cpu=$(awk -v a="$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')" -v b="$cpu" \
              'BEGIN { print (b == "" || a < b) ? a : b }')
    done
    echo "$wall $cpu"
}

rate() { awk -v b="$1" -v s="$2" 'BEGIN { printf "%5.2f GB/s", b / s / 1e9 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }

# The first offset in the output of each tool, to show that they agree.
first_offset() { head -n1 "$DATA/out" | cut -d: -f1; }

# name, bytes, "WALL CPU", extra text
row() {
    local wall=${3% *} cpu=${3#* }
    printf '  %-22s %7.3f s  %s   cpu %6.3f s  %s\n' "$1" "$wall" "$(rate "$2" "$wall")" "$cpu" "$4"
}
wall() { echo "${1% *}"; }

make_files
size=$(stat -c %s "$BIG")
want=$((size - ${#PATTERN}))
cat "$BIG" "$HITS" > /dev/null     # into the page cache
export LC_ALL=C
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors; best of $RUNS runs"

echo "== $BIG: $size bytes, '$PATTERN' once at offset $want"
t_read=$(best_time dd if="$BIG" of=/dev/null bs=64k)
t_read256=$(best_time dd if="$BIG" of=/dev/null bs=256k)
row "read, 64 KiB blocks" "$size" "$t_read" "(dd)"
row "read, 256 KiB blocks" "$size" "$t_read256" "(dd)"

for mode in case-sensitive case-insensitive; do
    if [ "$mode" = case-sensitive ]; then
        k=(--find "$PATTERN" --match-case); g=(-F); r=(-F)
    else
        k=(--find "$PATTERN"); g=(-F -i); r=(-F -i)
    fi
    t_k=$(best_time "$DUMP" "${k[@]}" "$BIG"); o_k=$(first_offset)
    t_g=$(best_time grep "${g[@]}" -b -o -m1 "$PATTERN" "$BIG"); o_g=$(first_offset)
    t_r=$(best_time rg "${r[@]}" -b -o -m1 --no-mmap "$PATTERN" "$BIG"); o_r=$(first_offset)
    echo "-- $mode"
    row kaldo-dump "$size" "$t_k" "offset $o_k"
    row grep "$size" "$t_g" "offset $o_g"
    row rg "$size" "$t_r" "offset $o_r"
    echo "  kaldo-dump: $(ratio "$(wall "$t_g")" "$(wall "$t_k")") as fast as grep," \
         "$(ratio "$(wall "$t_r")" "$(wall "$t_k")") as fast as rg," \
         "$(ratio "$(wall "$t_read")" "$(wall "$t_k")") as fast as reading in 64 KiB blocks"
    for o in "$o_k" "$o_g" "$o_r"; do
        [ "$o" = "$want" ] || { echo "  WRONG offset $o (want $want)" >&2; exit 1; }
    done
done

hsize=$(stat -c %s "$HITS")
echo "== $HITS: $hsize bytes, every '$HIT_PATTERN'"
t_k=$(best_time "$DUMP" --find "$HIT_PATTERN" --match-case "$HITS"); n_k=$(wc -l < "$DATA/out")
t_g=$(best_time grep -F -b -o "$HIT_PATTERN" "$HITS"); n_g=$(wc -l < "$DATA/out")
t_r=$(best_time rg -F -b -o --no-mmap "$HIT_PATTERN" "$HITS"); n_r=$(wc -l < "$DATA/out")
row kaldo-dump "$hsize" "$t_k" "$n_k hits"
row grep "$hsize" "$t_g" "$n_g hits"
row rg "$hsize" "$t_r" "$n_r hits"
echo "  kaldo-dump: $(ratio "$(wall "$t_g")" "$(wall "$t_k")") as fast as grep," \
     "$(ratio "$(wall "$t_r")" "$(wall "$t_k")") as fast as rg"
[ "$n_k" = "$n_g" ] && [ "$n_k" = "$n_r" ] || { echo "  the counts differ" >&2; exit 1; }
