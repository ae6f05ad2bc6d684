#!/usr/bin/env bash
# Times kaldo-dump's Text in UTF-8 against what a user would run on the same
# file: iconv -f UTF-8 -t UTF-8 (checks and copies the characters) and
# fold -w 80 (cuts lines at 80 columns), on 256 MiB of mixed-script text
# (Latin, Greek, Cyrillic, CJK, emoji, combining marks, tabs) in the page
# cache, in paired runs; prints the medians and the ratios.
#
#   bench/compare-utf8.sh [KALDO_DUMP]     (default build/native/kaldo-dump)
source "$(dirname "$0")/paired.sh"
DUMP=$(dump_program "${1:-}")
need_tools iconv fold python3
FILE="$DATA/utf8-mixed-256m.txt"
if [ ! -s "$FILE" ]; then
    python3 - "$FILE" "$MIB256" <<'PY'
import random, sys
path, size = sys.argv[1], int(sys.argv[2])
random.seed(18)
words = ["kaldo", "view", "caf\u00e9", "na\u00efve", "\u03b1\u03b2\u03b3\u03b4", "\u03ba\u03cc\u03c3\u03bc\u03bf\u03c2",
         "\u043f\u0440\u0438\u0432\u0435\u0442", "\u4e2d\u6587\u5b57", "\u6f22\u5b57", "\u65e5\u672c\u8a9e",
         "\ud55c\uad6d\uc5b4", "\U0001F600", "\U0001F680", "e\u0301", "a\u030a", "\tx"]
chunk = []
for _ in range(20000):
    n = random.randint(2, 16)
    chunk.append(" ".join(random.choice(words) for _ in range(n)) + "\r\n")
block = "".join(chunk).encode("utf-8")
with open(path, "wb") as f:
    written = 0
    while written < size:
        part = block[: size - written]
        f.write(part)
        written += len(part)
PY
    # End on a whole character.
    python3 -c "
import sys
p = sys.argv[1]
b = open(p, 'rb').read()
b = b[: b.rfind(b'\n') + 1]
open(p, 'wb').write(b)" "$FILE"
fi
cat "$FILE" > /dev/null
bench_header
SIZE=$(stat -c %s "$FILE")
echo "== Text in UTF-8, width 80, $FILE"
run_a() { "$DUMP" --code utf8 --width 80 "$FILE"; }
run_b() { iconv -f UTF-8 -t UTF-8 "$FILE"; }
paired "kaldo-dump --code utf8" "iconv -f UTF-8 -t UTF-8" "$SIZE"
run_b() { fold -w 80 "$FILE"; }
paired "kaldo-dump --code utf8" "fold -w 80" "$SIZE"
