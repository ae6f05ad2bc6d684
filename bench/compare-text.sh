#!/usr/bin/env bash
# Times the Text format of kaldo-dump (tabs expanded, wrapped at 80) against
# `expand | fold -w 80` on 256 MiB of text with tabs and CR LF in the page
# cache, in paired runs, and prints the medians and the ratios. The pipeline
# runs on two processors. Goal: at most 0.25 of its wall time.
#
#   bench/compare-text.sh [KALDO_DUMP]     (default build/native/kaldo-dump)
source "$(dirname "$0")/paired.sh"
DUMP=$(dump_program "${1:-}")
need_tools expand fold
FILE=$(text_file)
cat "$FILE" > /dev/null
bench_header
echo "== Text, tabs expanded (8), wrap at 80, $FILE"
run_a() { "$DUMP" --format text --expand-tabs --tab 8 --wrap --width 80 "$FILE"; }
run_b() { expand "$FILE" | fold -w 80; }
paired "kaldo-dump --format text --wrap" "expand | fold -w 80" "$MIB256"
