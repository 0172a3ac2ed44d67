#!/usr/bin/env bash
# Installs Debian's emscripten when it is missing, and builds zlib, libspng
# and giflib for WebAssembly from the sources of Debian's own source
# packages with emcc, for the web build (CMake preset web).
#   scripts/emscripten_deps.sh [FOLDER]
# FOLDER (default build/emscripten-deps) receives include/{zlib.h,zconf.h,
# spng.h,gif_lib.h}, lib/libz.a, lib/libspng.a and lib/libgif.a; a second
# run that finds them there does nothing, and one that finds only some
# builds the others. The preset names them with -DGRIX_LIBSPNG_ROOT=FOLDER,
# -DGRIX_GIFLIB_ROOT=FOLDER and -DGRIX_ZLIB_STATIC=FOLDER/lib/libz.a. The
# sources are fetched into FOLDER/src, never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian_source.sh

out="${1:-build/emscripten-deps}"
mkdir -p "${out}"
out=$(cd "${out}" && pwd)

# emcc runs its JavaScript optimizer under node with Debian's acorn, which
# a node that is not Debian's does not look for by itself.
export NODE_PATH=${NODE_PATH:+${NODE_PATH}:}/usr/share/nodejs

missing=()
command -v emcc >/dev/null || missing+=(emscripten)
[ -d /usr/share/nodejs/acorn ] || missing+=(node-acorn)
command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
apt_install_missing "${missing[@]}"

if [ -f "${out}/lib/libspng.a" ] && [ -f "${out}/lib/libz.a" ] && [ -f "${out}/include/spng.h" ] &&
  [ -f "${out}/lib/libgif.a" ] && [ -f "${out}/include/gif_lib.h" ]; then
  exit 0
fi

mkdir -p "${out}/lib" "${out}/include"
# All three are small enough to compile file by file; their own build systems
# would probe the host rather than the target.
flags=(-O2 -DNDEBUG)

if [ ! -f "${out}/lib/libz.a" ]; then
  src="${out}/src/zlib"
  fetch_debian_source zlib "${src}"
  zlib_h=$(find "${src}" -maxdepth 2 -name zlib.h -print -quit)
  if [ -z "${zlib_h}" ]; then
    echo "error: the zlib source package has no zlib.h" >&2
    exit 1
  fi
  zdir=$(dirname "${zlib_h}")
  echo "==> compiling zlib for WebAssembly"
  mkdir -p "${src}/obj"
  objects=()
  for name in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc "${flags[@]}" -c "${zdir}/${name}.c" -o "${src}/obj/${name}.o"
    objects+=("${src}/obj/${name}.o")
  done
  rm -f "${out}/lib/libz.a.tmp"
  emar rcs "${out}/lib/libz.a.tmp" "${objects[@]}"
  cp "${zdir}/zlib.h" "${zdir}/zconf.h" "${out}/include/"
  mv "${out}/lib/libz.a.tmp" "${out}/lib/libz.a"
fi

if [ ! -f "${out}/lib/libspng.a" ] || [ ! -f "${out}/include/spng.h" ]; then
  src="${out}/src/libspng"
  fetch_libspng_source "${src}" || exit 1
  echo "==> compiling libspng for WebAssembly"
  mkdir -p "${src}/obj"
  # SPNG_STATIC: the library goes into the .wasm; its SIMD paths are for x86
  # and ARM only.
  emcc "${flags[@]}" -std=c99 -DSPNG_STATIC -DSPNG_DISABLE_OPT -I"${out}/include" -c "${spng_c}" -o "${src}/obj/spng.o"
  rm -f "${out}/lib/libspng.a.tmp"
  emar rcs "${out}/lib/libspng.a.tmp" "${src}/obj/spng.o"
  cp "$(dirname "${spng_c}")/spng.h" "${out}/include/spng.h"
  mv "${out}/lib/libspng.a.tmp" "${out}/lib/libspng.a"
fi

if [ ! -f "${out}/lib/libgif.a" ] || [ ! -f "${out}/include/gif_lib.h" ]; then
  echo "==> compiling giflib for WebAssembly"
  build_giflib emcc emar "${out}" "${out}/src/giflib" "${flags[@]}"
fi
echo "==> zlib, libspng and giflib for WebAssembly are in ${out}"
