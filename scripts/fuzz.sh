#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers) in build/fuzz and runs each for SECONDS (default 60), starting
# from its seed corpus in fuzz/corpus. New inputs go to build/fuzz/corpus,
# never into the tree. A finding is saved under build/fuzz/findings with the
# command that reproduces it. Exits non-zero when any target found something.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -u
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=${1:-60}
shift || true
out="$ROOT/build/fuzz"
mkdir -p "$ROOT/build"

"$ROOT/scripts/install-deps.sh" || exit 1
(cd "$ROOT" && cmake --preset fuzz) >"$out-configure.txt" 2>&1 || { cat "$out-configure.txt"; exit 1; }
cmake --build "$out" -j"$(nproc)" >"$out-build.txt" 2>&1 || { tail -n 40 "$out-build.txt"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for d in "$ROOT"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

found=0
for t in "${targets[@]}"; do
    exe="$out/fuzz/${t}_fuzz"
    work="$out/corpus/$t"
    findings="$out/findings/$t"
    mkdir -p "$work" "$findings"
    log="$out/$t.log"
    "$exe" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$work" "$ROOT/fuzz/corpus/$t" >"$log" 2>&1
    status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ $status -eq 0 ]; then
        echo "$t: ${runs:-?} runs in ${seconds} s, nothing found"
    else
        found=1
        echo "$t: FOUND something (exit $status); log $log"
        grep -E 'ERROR|invariant broken|SUMMARY' "$log" | head -n 3
        for f in "$findings"/*; do
            [ -e "$f" ] && echo "  reproduce: $exe $f"
        done
    fi
done
exit $found
