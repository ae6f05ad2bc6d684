#!/usr/bin/env bash
# Installs the Debian packages the builds and tests need; only what is missing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    googletest libgtest-dev libbenchmark-dev
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine wine64 fonts-wine fonts-liberation2
    xvfb xauth x11-utils imagemagick
    xxd bsdextrautils ripgrep
    dillo
    clang libclang-rt-14-dev
    cups printer-driver-cups-pdf poppler-utils
    unicode-data fonts-wqy-microhei fonts-symbola fonts-dejavu-core
    wine32:i386
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The 32-bit programs run under Debian's 32-bit Wine.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
