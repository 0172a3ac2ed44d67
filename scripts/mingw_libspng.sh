#!/usr/bin/env bash
# Builds a static libspng for 64-bit Windows from the sources of Debian's own
# libspng source package, with the -posix MinGW-w64 compiler and Debian's
# MinGW zlib, so that grix.exe needs nothing but the system's DLLs.
#   scripts/mingw_libspng.sh [FOLDER]
# FOLDER (default build/mingw-libspng) receives include/spng.h and
# lib/libspng.a; a second run that finds them there does nothing. Configure
# with -DGRIX_LIBSPNG_ROOT=FOLDER. The sources are fetched into FOLDER/src,
# never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian_source.sh

out="${1:-build/mingw-libspng}"
mkdir -p "${out}"
out=$(cd "${out}" && pwd)
cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-ar

if [ -f "${out}/lib/libspng.a" ] && [ -f "${out}/include/spng.h" ]; then
  exit 0
fi

missing=()
command -v "${cc}" >/dev/null || missing+=(gcc-mingw-w64-x86-64-posix)
[ -f /usr/x86_64-w64-mingw32/lib/libz.a ] || missing+=(libz-mingw-w64-dev)
command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
apt_install_missing "${missing[@]}"

src="${out}/src"
fetch_libspng_source "${src}" || exit 1

echo "==> compiling libspng for Windows"
mkdir -p "${out}/lib" "${out}/include" "${src}/obj"
# SPNG_STATIC: no dllimport/dllexport; the library goes into grix.exe.
"${cc}" -O2 -std=c99 -DSPNG_STATIC -I/usr/x86_64-w64-mingw32/include \
  -c "${spng_c}" -o "${src}/obj/spng.o"
rm -f "${out}/lib/libspng.a.tmp"
"${ar}" rcs "${out}/lib/libspng.a.tmp" "${src}/obj/spng.o"
cp "$(dirname "${spng_c}")/spng.h" "${out}/include/spng.h"
mv "${out}/lib/libspng.a.tmp" "${out}/lib/libspng.a"
echo "==> libspng for Windows is in ${out}"
