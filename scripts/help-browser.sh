#!/bin/sh
# The browser that Wine's winebrowser opens pages in (the viewer's help):
# dillo, given the page's file:// address. It runs cut off from the caller's
# output, so that no test's output pipe stays open behind it, and dillo's
# plug-in daemon (it serves file:// pages and outlives dillo) is stopped once
# dillo closes.
exec </dev/null >/dev/null 2>&1
dillo "$@"
/usr/libexec/dillo/dpidc stop
