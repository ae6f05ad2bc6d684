#!/usr/bin/env bash
# Times the Raw Text format of kaldo-dump at width 80 against `fold -b -w 80`
# on 256 MiB of text with tabs and CR LF in the page cache, in paired runs,
# and prints the medians and the ratios. Goal: at most 0.25 of its wall time.
#
#   bench/compare-raw.sh [KALDO_DUMP]     (default build/native/kaldo-dump)
source "$(dirname "$0")/paired.sh"
DUMP=$(dump_program "${1:-}")
need_tools fold
FILE=$(text_file)
cat "$FILE" > /dev/null
bench_header
echo "== Raw Text, width 80, $FILE"
run_a() { "$DUMP" --format raw --width 80 "$FILE"; }
run_b() { fold -b -w 80 "$FILE"; }
paired "kaldo-dump --format raw" "fold -b -w 80" "$MIB256"
