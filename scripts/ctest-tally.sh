#!/usr/bin/env bash
# ctest-tally.sh LOG: the counts of CTest's closing lines in LOG, as one
# line "PASSED FAILED SKIPPED", then the name of each skipped test, one a
# line. CTest counts a test that skipped itself (GTEST_SKIP) among those that
# passed; here it is counted apart. Exits 1 when LOG has no closing line.
set -u
log=${1:?usage: ctest-tally.sh LOG}
[ -r "$log" ] || exit 1
awk '
    /[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ {
        total = $NF
        for (i = 1; i <= NF; ++i) if ($i == "failed") bad = $(i - 2)
        seen = 1
        nskip = 0
        listing = 0
        next
    }
    /^The following tests did not run:/ { listing = 1; next }
    /^The following tests FAILED:/ || /^$/ { listing = 0; next }
    listing && / \(Skipped\)$/ {
        sub(/^[ \t]*[0-9]+ - /, "")
        sub(/ \(Skipped\)$/, "")
        skip[++nskip] = $0
    }
    END {
        if (!seen) exit 1
        print total - bad - nskip, bad, nskip
        for (i = 1; i <= nskip; ++i) print skip[i]
    }
' "$log"
