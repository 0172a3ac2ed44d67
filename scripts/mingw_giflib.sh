#!/usr/bin/env bash
# Builds a static giflib for 64-bit Windows from the sources of Debian's own
# giflib source package, with the -posix MinGW-w64 compiler, so that
# grix.exe reads GIFs and still needs nothing but the system's DLLs.
#   scripts/mingw_giflib.sh [FOLDER]
# FOLDER (default build/mingw-giflib) receives include/gif_lib.h and
# lib/libgif.a; a second run that finds them there does nothing. Configure
# with -DGRIX_GIFLIB_ROOT=FOLDER. The sources are fetched into FOLDER/src,
# never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian_source.sh

out="${1:-build/mingw-giflib}"
mkdir -p "${out}"
out=$(cd "${out}" && pwd)

if [ -f "${out}/lib/libgif.a" ] && [ -f "${out}/include/gif_lib.h" ]; then
  exit 0
fi

missing=()
command -v x86_64-w64-mingw32-gcc-posix >/dev/null || missing+=(gcc-mingw-w64-x86-64-posix)
command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
apt_install_missing "${missing[@]}"

echo "==> compiling giflib for Windows"
build_giflib x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-ar "${out}" "${out}/src" -O2 -DNDEBUG
echo "==> giflib for Windows is in ${out}"
