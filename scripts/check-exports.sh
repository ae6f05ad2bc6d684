#!/usr/bin/env bash
# Checks that a build of KALDODLL.DLL exports the extension's five names by
# name and undecorated (no leading underscore, no @N), as objdump -p lists
# its export table. Usage: scripts/check-exports.sh OBJDUMP DLL
# Prints one line; exits non-zero when a name is missing or decorated.
set -u
objdump=$1
dll=$2
if [ ! -f "$dll" ]; then
    echo "!! exports: $dll is missing"
    exit 1
fi
table=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -nE 's/^\s*\[ *[0-9]+\] (.*)$/\1/p' | sort)
want=$(printf '%s\n' AboutDlgProc FMExtensionProc KaldoEntryPoint OptionsDlgProc fnDdeCallback | sort)
if [ "$table" = "$want" ]; then
    echo "   exports of $dll: $(echo $table)"
    exit 0
fi
echo "!! exports of $dll: want [$(echo $want)], found [$(echo $table)]"
exit 1
