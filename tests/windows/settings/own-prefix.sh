#!/usr/bin/env bash
# CTest's emulator for the tests that look at the Windows directory and at
# WIN.INI: they run in a Wine prefix of their own (first argument), so that
# they never see or change the files of the prefix every other test shares.
# Usage: own-prefix.sh PREFIX PROGRAM [arguments...]
set -u
prefix="$1"
shift
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
export KALDO_WINEPREFIX="$prefix"
source "$ROOT/scripts/wine-env.sh"
mkdir -p "$(dirname "$prefix")"
(
    flock 9
    kaldo_wine_prefix
) 9>"$prefix.lock"
# The prefix's server and services start here, away from CTest's pipe (a
# service that inherited it would hold the test open). The server stays 10 s
# after the last test, so that a run of tests pays one start, then ends by
# itself. wineserver exits 0 only when it started a new server.
if wineserver -p10 </dev/null >/dev/null 2>&1; then
    wine wineboot </dev/null >/dev/null 2>&1
fi
exec "$ROOT/scripts/wine-run.sh" "$@"
