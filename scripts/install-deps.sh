#!/usr/bin/env bash
# Installs the Debian packages the builds and tests need; only what is missing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    googletest libgtest-dev libbenchmark-dev
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine wine64 fonts-wine fonts-liberation2
    xvfb xauth x11-utils imagemagick
    xxd bsdextrautils ripgrep libpcre2-dev
    # apt-get source, for the PCRE2 the Windows builds cross-build.
    dpkg-dev
    dillo
    clang libclang-rt-14-dev
    cups printer-driver-cups-pdf poppler-utils
    unicode-data fonts-wqy-microhei fonts-symbola fonts-dejavu-core
    wine32:i386 qemu-user-static
    # What the 32-bit Wine loads beside it, as the 64-bit one has: CUPS for
    # its printers, the X extensions for its drawing.
    libcups2:i386 libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386
    libxfixes3:i386 libxinerama1:i386 libxcomposite1:i386
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    # The 32-bit programs run under Debian's 32-bit Wine.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $sudo dpkg --add-architecture i386
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/fetch-pcre2.sh"

# Some kernels run no 32-bit code at all (an i386 program fails with "Exec
# format error"; dmesg tells that IA-32 emulation is off). There the 32-bit
# Wine runs under qemu's i386 emulation, handed every i386 program by
# binfmt_misc. Debian registers no i386 handler on amd64, so it is done here
# (it lasts until the machine restarts), through a small starter that
# preloads the library mending qemu's mmap for Wine (scripts/wine32/).
binfmt=/proc/sys/fs/binfmt_misc
if [ -e "$binfmt/kaldo-i386" ] || ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    lib=/usr/local/lib/kaldo-wine32
    if ! cmp -s "$here/wine32/noreplace.c" "$lib/noreplace.c" 2>/dev/null; then
        $sudo mkdir -p "$lib"
        $sudo clang --target=i386-linux-gnu -O2 -fPIC -shared -nostdlib \
            -o "$lib/noreplace.so" "$here/wine32/noreplace.c"
        $sudo cp "$here/wine32/qemu-i386" "$here/wine32/noreplace.c" "$lib/"
    fi
    [ -f "$binfmt/register" ] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt" || true
    if [ -f "$binfmt/register" ] && [ ! -e "$binfmt/kaldo-i386" ]; then
        magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
        mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
        printf ':kaldo-i386:M::%s:%s:%s:' "$magic" "$mask" "$lib/qemu-i386" |
            $sudo tee "$binfmt/register" >/dev/null || true
    fi
    if ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
        echo "!! 32-bit programs cannot start here: the 32-bit Windows tests will fail" >&2
    fi
fi
