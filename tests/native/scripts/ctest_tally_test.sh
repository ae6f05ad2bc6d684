#!/usr/bin/env bash
# ctest_tally_test.sh TALLY: runs the tally script on CTest logs and checks
# its counts and the skipped tests it names.
set -u
tally=${1:?usage: ctest_tally_test.sh TALLY}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
faults=0

# check NAME EXPECTED-STATUS EXPECTED-OUTPUT: the log is on stdin.
check() {
    local name=$1 want_status=$2 want=$3 got status
    cat >"$dir/$name.txt"
    got=$("$tally" "$dir/$name.txt")
    status=$?
    if [ "$status" != "$want_status" ] || [ "$got" != "$want" ]; then
        printf 'FAIL %s: status %s, output:\n%s\nwanted status %s, output:\n%s\n' \
            "$name" "$status" "$got" "$want_status" "$want"
        faults=$((faults + 1))
    fi
}

check all_passed 0 "3 0 0" <<'LOG'
1/3 Test #1: a.one ............................   Passed    0.09 sec
2/3 Test #2: a.two ............................   Passed    0.09 sec
3/3 Test #3: a.three ..........................   Passed    0.09 sec

100% tests passed, 0 tests failed out of 3

Total Test time (real) =   0.25 sec
LOG

# CTest counts the skipped among the passed (75% here is 3 of 4) and leaves
# a disabled test out of the total.
check skipped_failed_disabled 0 "1 1 2
suite.Skipped
print_tests.PrintJob.Landscape" <<'LOG'
1/5 Test #1: a.ok .............................   Passed    0.09 sec
2/5 Test #2: suite.Skipped ....................***Skipped   0.10 sec
3/5 Test #3: c.fail ...........................***Failed    0.10 sec
4/5 Test #5: e.disabled .......................***Not Run (Disabled)   0.00 sec
5/5 Test #4: print_tests.PrintJob.Landscape ...***Skipped   0.09 sec

75% tests passed, 1 tests failed out of 4

Total Test time (real) =   0.25 sec

The following tests did not run:
	  2 - suite.Skipped (Skipped)
	  4 - print_tests.PrintJob.Landscape (Skipped)
	  5 - e.disabled (Disabled)

The following tests FAILED:
	  3 - c.fail (Failed)
Errors while running CTest
LOG

check one_test_failed 0 "0 1 0" <<'LOG'
1/1 Test #1: only ..........................***Failed    0.10 sec

0% tests passed, 1 test failed out of 1

The following tests FAILED:
	  1 - only (Failed)
LOG

check no_closing_line 1 "" <<'LOG'
No tests were found!!!
LOG

if [ "$faults" -gt 0 ]; then exit 1; fi
echo "all tally cases hold"
