#!/usr/bin/env bash
# Runs a Windows program under the project's Wine environment (CTest's
# emulator). Wine's console writes CR LF; the CRs are dropped so that test
# names and output read as on the native side.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/wine-env.sh"
set -o pipefail
wine "$@" | tr -d '\r'
