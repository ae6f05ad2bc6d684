#!/usr/bin/env bash
# Builds KALDO.EXE, KALDODLL.DLL and FMHOST.EXE and starts FMHOST under Wine
# with the extension loaded and the given files selected (Unix paths become
# the Z: paths Wine maps them to). Needs an X display (DISPLAY).
# Usage: scripts/run-fmhost.sh [FILE...]
set -eu
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
"$ROOT/scripts/install-deps.sh"
cmake --preset win64 >/dev/null
cmake --build "$ROOT/build/win64" -j"$(nproc)" --target KALDO FMHOST >/dev/null
source "$ROOT/scripts/wine-env.sh"
kaldo_wine_prefix
bin="$ROOT/build/win64/bin"
args=()
for a in "$@"; do
    full=$(realpath "$a")
    args+=("Z:${full//\//\\}")
done
# The default start command "KALDO.EXE /D" finds KALDO.EXE beside FMHOST.EXE
# (the folder of the program that starts it is searched first).
cd "$bin"
exec wine "$bin/FMHOST.EXE" "$bin/KALDODLL.DLL" "${args[@]}"
