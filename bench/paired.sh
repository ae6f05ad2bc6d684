# Sourced by the compare-*.sh scripts: the benchmark files, kept between runs,
# and paired timing (the two commands run one after the other, RUNS times,
# output to /dev/null) with medians of the wall and processor times and of
# the ratio within each pair, so that a load that comes and goes hits both.
#   DATA  folder of the files (default ${TMPDIR:-/tmp}/kaldo-bench)
#   RUNS  pairs (default 5)
set -euo pipefail
BENCH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DATA="${DATA:-${TMPDIR:-/tmp}/kaldo-bench}"
RUNS="${RUNS:-5}"
MIB256=$((256 * 1024 * 1024))
mkdir -p "$DATA"

# The kaldo-dump to time: $1 if given, else build/native/kaldo-dump.
dump_program() {
    local d="${1:-$BENCH_ROOT/build/native/kaldo-dump}"
    [ -x "$d" ] || { echo "no kaldo-dump at $d" >&2; exit 2; }
    echo "$d"
}

need_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
    done
}

# 256 MiB of random bytes.
random_file() {
    local f="$DATA/random-256m.bin"
    [ -s "$f" ] || head -c "$MIB256" /dev/urandom > "$f"
    echo "$f"
}

# 256 MiB of text with CR LF line ends: words of syllables, a tab or two at
# the start of some lines and between some words, lines of 10 to 160 bytes,
# now and then a Windows-1252 letter. Deterministic.
text_file() {
    local f="$DATA/text-256m.txt" seed="$DATA/text-seed.txt"
    if [ ! -s "$f" ]; then
        awk -v bytes=1048576 'BEGIN {
            srand(11); n = split("ka ro te li an mu se po di ne ra to el in gu sa ve mo", syl, " ")
            out = 0; line = ""
            while (out < bytes) {
                if (line == "" && rand() < 0.3) line = (rand() < 0.5) ? "\t" : "\t\t"
                w = ""; k = 1 + int(rand() * 3)
                for (i = 0; i < k; i++) w = w syl[1 + int(rand() * n)]
                if (rand() < 0.01) w = w "\351"
                line = line w ((rand() < 0.08) ? "\t" : " ")
                if (length(line) > 10 + rand() * 150) { printf "%s\r\n", line; out += length(line) + 2; line = "" }
            }
        }' > "$seed"
        for _ in $(seq 257); do cat "$seed"; done | head -c "$MIB256" > "$f.tmp"
        mv "$f.tmp" "$f"
        rm -f "$seed"
    fi
    echo "$f"
}

# "WALL CPU" seconds of one run of the command, output to /dev/null.
time_once() {
    local t
    t=$( { TIMEFORMAT='%R %U %S'; time "$@" > /dev/null 2>&1; } 2>&1 )
    awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%s %.3f\n", a[1], a[2] + a[3] }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# paired NAME_A NAME_B BYTES: times the functions run_a and run_b in RUNS
# pairs and prints the medians and the ratios a/b.
paired() {
    local name_a=$1 name_b=$2 bytes=$3 i ta tb
    local log="$DATA/paired.log"
    : > "$log"
    for i in $(seq "$RUNS"); do
        # Alternate the order so that neither always runs first.
        if [ $((i % 2)) = 1 ]; then ta=$(time_once run_a); tb=$(time_once run_b)
        else tb=$(time_once run_b); ta=$(time_once run_a); fi
        echo "$ta $tb" >> "$log"
    done
    local wa ca wb cb rw rc
    wa=$(awk '{ print $1 }' "$log" | median); ca=$(awk '{ print $2 }' "$log" | median)
    wb=$(awk '{ print $3 }' "$log" | median); cb=$(awk '{ print $4 }' "$log" | median)
    rw=$(awk '{ print ($3 > 0) ? $1 / $3 : 0 }' "$log" | median)
    rc=$(awk '{ print ($4 > 0) ? $2 / $4 : 0 }' "$log" | median)
    awk -v n="$name_a" -v w="$wa" -v c="$ca" -v b="$bytes" \
        'BEGIN { printf "  %-34s wall %7.3f s (%6.0f MB/s)  cpu %7.3f s\n", n, w, b / w / 1e6, c }'
    awk -v n="$name_b" -v w="$wb" -v c="$cb" -v b="$bytes" \
        'BEGIN { printf "  %-34s wall %7.3f s (%6.0f MB/s)  cpu %7.3f s\n", n, w, b / w / 1e6, c }'
    awk -v rw="$rw" -v rc="$rc" \
        'BEGIN { printf "  ratio (median of %d pairs): wall %.3f, cpu %.3f of the standard tool'"'"'s\n", '"$RUNS"', rw, rc }'
}

bench_header() {
    echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) processors; $RUNS paired runs"
}
