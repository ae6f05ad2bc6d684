#!/usr/bin/env bash
# Pages per second printing a 5 MB text file to the PDF printer: KALDO.EXE
# started with /D under Wine, the remote "[Print]" sent by dde-client, and the
# time until the PDF is complete (the spooler's conversion included).
# Needs build/win64 (KALDO and dde-client built).
set -eu
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/wine-env.sh"
source "$ROOT/scripts/print-queue.sh"
kaldo_wine_prefix
kaldo_print_queue
kaldo_start_xvfb
trap 'wineserver -k >/dev/null 2>&1; kaldo_stop_xvfb' EXIT
bin="$ROOT/build/win64/bin"
file="$ROOT/build/speed.txt"
: >"$file"
i=0
while [ "$(stat -c %s "$file")" -lt $((5 << 20)) ]; do
    seq -f "line %g of a text file that a user prints, with some words" $i $((i + 9999)) |
        sed 's/$/\r/' >>"$file"
    i=$((i + 10000))
done
wineserver -p >/dev/null 2>&1
wine wineboot >/dev/null 2>&1 </dev/null
wine "$bin/KALDO.EXE" /D "Z:${file//\//\\}" >/dev/null 2>&1 &
sleep 3
before=$(ls "$KALDO_PRINT_OUT" | grep -c '^speed' || true)
start=$(date +%s.%N)
wine "$bin/dde-client.exe" execute "[Print]" >/dev/null 2>&1 || true
sent=$(date +%s.%N)
pdf=""
for _ in $(seq 1 600); do
    pdf=$(ls -t "$KALDO_PRINT_OUT"/speed* 2>/dev/null | grep '\.pdf$' | head -n 1 || true)
    if [ -n "$pdf" ] && [ "$(ls "$KALDO_PRINT_OUT" | grep -c '^speed')" -gt "$before" ] &&
        tail -c 64 "$pdf" | grep -q '%%EOF'; then
        break
    fi
    sleep 0.2
done
done_at=$(date +%s.%N)
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
echo "pages: $pages"
echo "job in the viewer (until [Print] returned): $(echo "$sent - $start" | bc) s, $(echo "scale=1; $pages / ($sent - $start)" | bc) pages/s"
echo "until the PDF was complete: $(echo "$done_at - $start" | bc) s, $(echo "scale=1; $pages / ($done_at - $start)" | bc) pages/s"
