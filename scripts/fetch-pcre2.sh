#!/usr/bin/env bash
# Fetches Debian's pcre2 source package (the Windows builds cross-build it)
# and unpacks it, patched, in build/third_party/pcre2-10.42. apt-get checks
# the files against the archive's signed index. Skipped when already there.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
version=10.42
dest="$ROOT/build/third_party/pcre2-$version"
[ -f "$dest/.kaldo-fetched" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# deb-src entries for the archive the machine already takes its packages
# from, in a file of our own; apt then needs the source indexes once.
ours=/etc/apt/sources.list.d/kaldo-src
has_src() {
    grep -qsE '^Types:.*\bdeb-src\b|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
        /etc/apt/sources.list.d/*.list
}
if ! has_src; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee "$ours.sources" >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        sed -nE 's/^deb( .*)/deb-src\1/p' /etc/apt/sources.list | $sudo tee "$ours.list" >/dev/null
    fi
fi
known=$(apt-cache showsrc pcre2 2>/dev/null || true)
if ! grep -q "^Version: $version" <<<"$known"; then
    $sudo apt-get update -qq
fi

# Unpacked apart and moved in whole, so that a fetch cut short is done anew.
mkdir -p "$(dirname "$dest")"
tmp=$(mktemp -d "$ROOT/build/third_party/fetch.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# As root, apt downloads as its own user, who must be able to write there.
[ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1 && chown _apt "$tmp"
(cd "$tmp" && apt-get source -qq pcre2 >/dev/null)
if [ ! -f "$tmp/pcre2-$version/CMakeLists.txt" ]; then
    echo "!! apt-get source pcre2 gave no pcre2-$version" >&2
    exit 1
fi
rm -rf "$dest"
mv "$tmp/pcre2-$version" "$dest"
touch "$dest/.kaldo-fetched"
echo "PCRE2 $version source: $dest"
