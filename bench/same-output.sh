#!/usr/bin/env bash
# Checks that a kaldo-dump prints exactly what a reference kaldo-dump prints
# (a build kept from before a change) on awkward files and on the benchmark
# files, in the three formats, wrapped and not, at several widths and tab
# lengths, from the start and from odd offsets. Prints one line per file and
# the differing commands; exits 1 when any output differs.
#
#   bench/same-output.sh REFERENCE_DUMP [DUMP] [EXTRA_FILE...]
#   (DUMP defaults to build/native/kaldo-dump; DUMP_OPTS, when set, is added
#   to DUMP's options only: DUMP_OPTS=--ebcdic-records against a reference
#   from before EBCDIC's line ends)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
REF="${1:?usage: same-output.sh REFERENCE_DUMP [DUMP] [EXTRA_FILE...]}"
DUMP="${2:-$ROOT/build/native/kaldo-dump}"
shift $(($# < 2 ? $# : 2))
for d in "$REF" "$DUMP"; do [ -x "$d" ] || { echo "no program $d" >&2; exit 2; }; done

work=$(mktemp -d "${TMPDIR:-/tmp}/kaldo-same-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The awkward files: those of tests/shared/long_files.h and a few more.
perl - "$work" <<'EOF'
my $dir = shift;
sub put { my ($name, $bytes) = @_; open(my $f, '>:raw', "$dir/$name") or die; print $f $bytes; close $f; }
srand(5);
put('empty', '');
put('one_byte', 'x');
put('ctrl_z_only', "\x1A");
put('lines_of_2000_bytes', join('', map { my $i = $_; join('', map { chr(97 + ($i + $_) % 26) } 0..1999) . "\r\n" } 0..199));
put('zeros', "\0" x 200000);
put('one_5_mb_line', join('', map { chr(33 + $_ % 90) } 0..(5 * 1048576 - 1)));
put('lines_around_the_block_size', join('', map { my $n = $_; join('', map { chr(97 + ($n + $_) % 26) } 0..$n-1) . "\r\n" } (65533, 65534, 65535, 65536, 65537, 10, 131071)));
my @runs = ("\r", "\n", "\r\n", "\n\r", "\r\r\n", "\n\r\n\r\n", "\r\n\r", "\n\n\n");
put('runs_of_cr_and_lf', join('', map { chr(97 + $_ % 26) x ($_ % 5) . $runs[($_ * 7 + int($_ / 3)) % 8] } 0..19999));
put('every_byte_value', join('', map { chr($_ % 256) } 0..(300 * 256 - 1)));
put('ctrl_z_inside_and_at_the_end', join('', map { "line $_" . ($_ % 7 == 0 ? "\x1A" : '') . "\r\n" } 0..2999) . "\x1A");
put('random_binary', join('', map { chr(int(rand(256))) } 1..300000));
put('cr_only', join('', map { 'w' x ($_ % 97) . "\r" } 0..3000));
put('lf_only_no_end', join('', map { 'v' x ($_ % 130) . "\n" } 0..3000) . 'tail without end');
put('tabs', join('', map { my $i = $_; join('', map { ($_ % 3 ? 'ab' : '') . "\t" } 0..($i % 40)) . "x\xE9\x80\r\n" } 0..5000));
put('only_tabs', "\t" x 150000);
put('tabs_at_the_width', join('', map { 'y' x (70 + $_ % 20) . "\t\t\tz\r\n" } 0..3000));
put('ansi_text', join('', map { join(' ', map { ('caf\xE9', "na\xEFve", "\x93quoted\x94", "\x80uro", 'plain', "\x9F\xA0\xFF") [($_ * 3) % 6] } 0..($_ % 30)) . "\r\n" } 0..8000));
put('controls', join('', map { chr($_ % 32) x (1 + $_ % 3) . 'k' } 0..60000));
EOF
extra=("$@")

# Option sets: format, wrap, widths and tab lengths, codes.
opts=()
for w in 1 7 21 34 35 61 80 113 217 300; do
    opts+=("--format hex --width $w" "--format raw --width $w")
done
for w in 1 8 40 80 133 1000; do
    for tab in 1 3 8; do
        opts+=("--format text --width $w --tab $tab --wrap" "--format text --width $w --tab $tab --no-wrap")
    done
    opts+=("--format text --width $w --wrap --no-expand-tabs" "--format text --width $w --no-expand-tabs")
done
for code in ascii ebcdic utf8 utf16le utf16be; do
    opts+=("--format text --wrap --code $code" "--format hex --code $code" "--format raw --code $code")
done
for code in utf8 utf16le utf16be; do
    opts+=("--format text --width 37 --tab 3 --code $code" "--format text --width 1 --wrap --code $code"
           "--format text --offset 65535 --wrap --code $code")
done
opts+=("--format text --wrap --offset 1" "--format text --offset 65534" "--format hex --offset 3"
       "--format raw --width 80 --offset 12345" "--format text --wrap --count 7"
       "--format hex --count 100" "--format raw --width 81 --count 1000")

# The big files (the benchmarks') only as the benchmarks run them, and a few more.
big_opts=("--format hex --width 80" "--format text --width 80 --wrap" "--format raw --width 80"
          "--format text --width 80" "--format text --width 133 --tab 3 --wrap" "--format hex --width 217")

bad=0
check() {
    local f=$1 n=0 o a b
    shift
    for o in "$@"; do
        # shellcheck disable=SC2086
        a=$("$REF" $o "$f" 2>&1 | md5sum; echo "${PIPESTATUS[0]}")
        # shellcheck disable=SC2086
        b=$("$DUMP" $o ${DUMP_OPTS:-} "$f" 2>&1 | md5sum; echo "${PIPESTATUS[0]}")
        if [ "$a" != "$b" ]; then
            echo "DIFFERS: kaldo-dump $o $f"
            bad=$((bad + 1))
        fi
        n=$((n + 1))
    done
    echo "$(basename "$f"): $n option sets compared"
}
for f in "$work"/*; do check "$f" "${opts[@]}"; done
for f in ${extra[@]+"${extra[@]}"}; do check "$f" "${big_opts[@]}"; done
if [ "$bad" -gt 0 ]; then
    echo "$bad outputs differ"
    exit 1
fi
echo "all outputs identical"
