#!/usr/bin/env bash
# CTest's emulator for the tests without any printer: a Wine prefix of its
# own (first argument) whose spooler looks for CUPS where none listens, and no
# default printer named in the environment. Made and first started under the
# same environment, so that no printer is ever recorded in it.
# Usage: no-printer.sh PREFIX PROGRAM [arguments...]
set -u
export CUPS_SERVER=/nonexistent/kaldo-no-cups.sock
unset LPDEST PRINTER
exec "$(dirname "${BASH_SOURCE[0]}")/../settings/own-prefix.sh" "$@"
