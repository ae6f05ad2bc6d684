#!/usr/bin/env bash
# Installs what is missing, builds both sides and runs every test suite:
# native (plain and with sanitizers), Windows under Wine. Ends with one line
# "N passed, M failed, S skipped"; exits non-zero when anything failed.
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$ROOT"
jobs=$(nproc 2>/dev/null || echo 2)

"$ROOT/scripts/install-deps.sh" || { echo "0 passed, 1 failed, 0 skipped"; exit 1; }

passed=0
failed=0
log="$ROOT/build/test-logs"
mkdir -p "$log"

# build PRESET: configure and build one tree (CMakePresets.json names them
# and their folders under build/); a failure counts once.
build() {
    local name=$1
    echo "== build $name"
    if cmake --preset "$name" >"$log/$name-configure.txt" 2>&1 &&
        cmake --build "$ROOT/build/$name" -j"$jobs" >"$log/$name-build.txt" 2>&1; then
        return 0
    fi
    echo "!! build $name failed; see build/test-logs/$name-*.txt"
    tail -n 30 "$log/$name-build.txt" "$log/$name-configure.txt" 2>/dev/null
    failed=$((failed + 1))
    return 1
}

# took NAME START: how long a part (its build and its tests) took.
took() { echo "   $1 took $(($SECONDS - $2)) s"; }

# tally NAME: add up CTest's closing counts in the suite's log. A test
# skipped (GTEST_SKIP) is counted apart, not as passed, and named at the end.
skipped=0
skippedNames=""
perSuite=""
tally() {
    local counts p f s
    if ! counts=$("$ROOT/scripts/ctest-tally.sh" "$log/$1.txt"); then
        if grep -q 'No tests were found' "$log/$1.txt"; then return; fi
        echo "!! suite $1 gave no result"
        failed=$((failed + 1))
        return
    fi
    read -r p f s <<<"$counts"
    passed=$((passed + p))
    failed=$((failed + f))
    skipped=$((skipped + s))
    if [ "$s" -gt 0 ]; then skippedNames+=$(tail -n +2 <<<"$counts" | sed "s/^/   $1: /")$'\n'; fi
    echo "   $1: $p passed, $f failed, $s skipped"
    perSuite+="${perSuite:+, }$1 $p/$((p + f + s))"
}

started=$SECONDS
if build native; then
    echo "== native tests"
    (cd build/native && ctest -j"$jobs" --output-on-failure) >"$log/native.txt" 2>&1
    grep -E '^\s*[0-9]+/[0-9]+ Test.*\*\*\*(Failed|Timeout|Exception)|^The following' -A0 "$log/native.txt" || true
    tally native
fi
took native $started

started=$SECONDS
if build native-asan; then
    echo "== native tests with sanitizers"
    (cd build/native-asan && ctest -j"$jobs" --output-on-failure) >"$log/native-asan.txt" 2>&1
    grep -E '^\s*[0-9]+/[0-9]+ Test.*\*\*\*(Failed|Timeout|Exception)' "$log/native-asan.txt" || true
    tally native-asan
fi
took native-asan $started

# Every fuzz target over its seed corpus, then a short bounded run of its
# own: a target counts as passed when it found nothing.
started=$SECONDS
echo "== fuzz targets (seed corpus and ${KALDO_FUZZ_SECONDS:-10} s each)"
"$ROOT/scripts/fuzz.sh" "${KALDO_FUZZ_SECONDS:-10}" >"$log/fuzz.txt" 2>&1
fuzzRan=$(grep -c ' nothing found$' "$log/fuzz.txt")
fuzzFound=$(grep -c ': FOUND something' "$log/fuzz.txt")
passed=$((passed + fuzzRan))
failed=$((failed + fuzzFound))
if [ $((fuzzRan + fuzzFound)) -ne "$(ls -d "$ROOT"/fuzz/corpus/*/ | wc -l)" ]; then
    echo "!! not every fuzz target ran; see build/test-logs/fuzz.txt"
    tail -n 30 "$log/fuzz.txt"
    failed=$((failed + 1))
fi
grep -A4 ': FOUND something' "$log/fuzz.txt" || true
echo "   fuzz: $fuzzRan of $(ls -d "$ROOT"/fuzz/corpus/*/ | wc -l) targets found nothing"
perSuite+="${perSuite:+, }fuzz $fuzzRan/$((fuzzRan + fuzzFound))"
took fuzz $started

# Both Windows builds first: each suite also drives the other build's
# programs (a DDE client of one architecture, the viewer of the other).
windows_built=()
declare -A build_time
for arch in win64 win32; do
    started=$SECONDS
    if build $arch; then
        windows_built+=($arch)
    fi
    build_time[$arch]=$((SECONDS - started))
done

# windows_suite NAME PEER [ctest arguments...]: the Windows tests of build
# NAME under Wine; PEER names the other build, whose programs the tests
# across the two architectures start.
windows_suite() {
    local name=$1 peer=$2
    shift 2
    echo "== Windows tests under Wine: $name"
    KALDO_PEER_BIN="$ROOT/build/$peer/bin" \
        "$ROOT/scripts/wine-ctest.sh" "$ROOT/build/$name" -j"$jobs" --output-on-failure "$@" \
        >"$log/$name.txt" 2>&1
    grep -E '^\s*[0-9]+/[0-9]+ Test.*\*\*\*(Failed|Timeout|Exception)' "$log/$name.txt" || true
    # The assertions that failed, so that a CI log alone tells why.
    grep -E ': Failure$|: error: ' -A4 "$log/$name.txt" |
        head -n 40 || true
    tally "$name"
}

# The 32-bit suite runs whole but for the tests that drive the file dialog,
# and a test that failed runs once more: the emulated 32-bit Wine now and
# then hangs inside the file dialog before it appears (no window, no timer
# message), at any call. The 64-bit suite runs those tests.
win32_subset=(-E '^win_command_tests[.]OpenDialog[.]|^win_startup_tests[.]Startup[.]NoFileShowsTheOpenDialog|NamesEveryWay[.]'
    --repeat until-pass:2)
for arch in "${windows_built[@]}"; do
    started=$((SECONDS - ${build_time[$arch]}))
    if [ $arch = win64 ]; then
        windows_suite win64 win32
    else
        windows_suite win32 win64 "${win32_subset[@]}"
    fi
    took $arch $started
done

# KALDODLL's export table in both builds: the five names, undecorated.
echo "== exports of KALDODLL.DLL"
for check in "x86_64-w64-mingw32-objdump build/win64/bin/KALDODLL.DLL" \
    "i686-w64-mingw32-objdump build/win32/bin/KALDODLL.DLL"; do
    # shellcheck disable=SC2086
    if "$ROOT/scripts/check-exports.sh" $check; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
done

if [ "$failed" -gt 0 ]; then
    echo "Failures are listed above; full logs in build/test-logs/."
fi
if [ "$skipped" -gt 0 ]; then
    echo "Skipped:"
    printf '%s' "$skippedNames"
fi
echo "$passed passed, $failed failed, $skipped skipped (passed per suite: $perSuite)"
[ "$failed" -eq 0 ]
