#!/usr/bin/env bash
# Times the Hex Dump of kaldo-dump against xxd (and hexdump -C) on 256 MiB of
# random bytes in the page cache, in paired runs, and prints the medians and
# the ratios. Goal: at most 0.10 of xxd's wall time.
#
#   bench/compare-hex.sh [KALDO_DUMP]     (default build/native/kaldo-dump)
source "$(dirname "$0")/paired.sh"
DUMP=$(dump_program "${1:-}")
need_tools xxd
FILE=$(random_file)
cat "$FILE" > /dev/null
bench_header
echo "== Hex Dump, width 80, $FILE"
run_a() { "$DUMP" --format hex --width 80 "$FILE"; }
run_b() { xxd "$FILE"; }
paired "kaldo-dump --format hex" "xxd" "$MIB256"
# hexdump -C takes about a minute a run: only when asked (WITH_HEXDUMP=1).
if [ "${WITH_HEXDUMP:-0}" = 1 ]; then
    need_tools hexdump
    run_b() { hexdump -C "$FILE"; }
    paired "kaldo-dump --format hex" "hexdump -C" "$MIB256"
fi
