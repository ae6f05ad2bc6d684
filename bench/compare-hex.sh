#!/bin/bash
# Times the Hex Dump of kaldo-dump against xxd and hexdump -C on the same
# 256 MiB random file, read once beforehand so that it sits in the page cache,
# and prints the ratios. Goal: kaldo-dump at least ten times as fast as xxd.
#
#   bench/compare-hex.sh [BUILD_DIR]     (default: build/native)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/native}
dump=$build/kaldo-dump
[ -x "$dump" ] || { echo "no kaldo-dump in $build" >&2; exit 2; }
for tool in xxd hexdump; do
  command -v $tool > /dev/null || { echo "$tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d /tmp/kaldo-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
file=$work/random.bin
head -c $((256 * 1024 * 1024)) /dev/urandom > "$file"
cat "$file" > /dev/null

# Seconds of the fastest of three runs, output to /dev/null.
fastest() {
  local best=""
  for _ in 1 2 3; do
    local start end t
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

mb=256
kaldo=$(fastest "$dump" --format hex --width 80 "$file")
xxd_t=$(fastest xxd "$file")
hexdump_t=$(fastest hexdump -C "$file")

rate() { echo "scale=1; $mb * 1.048576 / $1" | bc -l; }
printf '%-32s %8.3f s  %7s MB/s\n' "kaldo-dump --format hex" "$kaldo" "$(rate "$kaldo")"
printf '%-32s %8.3f s  %7s MB/s\n' "xxd" "$xxd_t" "$(rate "$xxd_t")"
printf '%-32s %8.3f s  %7s MB/s\n' "hexdump -C" "$hexdump_t" "$(rate "$hexdump_t")"
printf 'kaldo-dump is %.1fx as fast as xxd and %.1fx as fast as hexdump -C (goal: 10x xxd)\n' \
  "$(echo "$xxd_t / $kaldo" | bc -l)" "$(echo "$hexdump_t / $kaldo" | bc -l)"
