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

out="${1:-build/mingw-libspng}"
mkdir -p "${out}"
out=$(cd "${out}" && pwd)
cc=x86_64-w64-mingw32-gcc-posix
ar=x86_64-w64-mingw32-ar

if [ -f "${out}/lib/libspng.a" ] && [ -f "${out}/include/spng.h" ]; then
  exit 0
fi

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
command -v "${cc}" >/dev/null || missing+=(gcc-mingw-w64-x86-64-posix)
[ -f /usr/x86_64-w64-mingw32/lib/libz.a ] || missing+=(libz-mingw-w64-dev)
command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
if [ ${#missing[@]} -gt 0 ]; then
  echo "==> installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# apt-get source needs a deb-src entry. Made from the entry that already
# gives the binary package, so that it names the same archive as this
# machine uses and no other.
have_sources() {
  apt-get source --print-uris -qq libspng 2>/dev/null | grep -q "\.dsc'"
}
if ! have_sources; then
  # "500 http://host/path suite/component amd64 Packages"
  origin=$(apt-cache policy libspng0 | awk '$1 ~ /^[0-9]+$/ && $2 ~ /:\/\// {print $2; exit}')
  if [ -z "${origin}" ]; then
    as_root apt-get update -qq
    origin=$(apt-cache policy libspng0 | awk '$1 ~ /^[0-9]+$/ && $2 ~ /:\/\// {print $2; exit}')
  fi
  if [ -z "${origin}" ]; then
    echo "error: no apt source offers libspng; cannot derive a deb-src entry" >&2
    exit 1
  fi
  derived=/etc/apt/sources.list.d/grix-deb-src.sources
  one_line=/etc/apt/sources.list.d/grix-deb-src.list
  tmp=$(mktemp)
  # deb822 files: every stanza of type deb with that URI, as deb-src.
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "${file}" ] && [ "${file}" != "${derived}" ] || continue
    awk -v uri="${origin%/}" '
      function flush() {
        if (stanza != "" && is_deb && has_uri) printf "%s\n", stanza
        stanza = ""; is_deb = 0; has_uri = 0
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { if ($0 ~ /[ \t]deb([ \t]|$)/) is_deb = 1; stanza = stanza "Types: deb-src\n"; next }
      /^URIs:/ { for (i = 2; i <= NF; i++) { u = $i; sub(/\/$/, "", u); if (u == uri) has_uri = 1 } }
      /^#/ { next }
      { stanza = stanza $0 "\n" }
      END { flush() }
    ' "${file}" >>"${tmp}"
  done
  if [ -s "${tmp}" ]; then
    as_root cp "${tmp}" "${derived}"
  else
    # One-line lists.
    : >"${tmp}"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "${file}" ] && [ "${file}" != "${one_line}" ] || continue
      awk -v uri="${origin%/}" '$1 == "deb" { for (i = 2; i <= NF; i++) { u = $i; sub(/\/$/, "", u);
        if (u == uri) { $1 = "deb-src"; print; break } } }' "${file}" >>"${tmp}"
    done
    if [ ! -s "${tmp}" ]; then
      rm -f "${tmp}"
      echo "error: found no apt entry for ${origin} to derive a deb-src entry from" >&2
      exit 1
    fi
    as_root cp "${tmp}" "${one_line}"
  fi
  rm -f "${tmp}"
  as_root chmod 644 /etc/apt/sources.list.d/grix-deb-src.* 2>/dev/null || true
  echo "==> added a deb-src entry for ${origin}"
  as_root apt-get update -qq
fi

src="${out}/src"
rm -rf "${src}"
mkdir -p "${src}"
echo "==> fetching Debian's libspng source package"
(cd "${src}" && apt-get source -qq libspng >/dev/null 2>&1) ||
  (cd "${src}" && apt-get source libspng)
spng_c=$(find "${src}" -path '*/spng/spng.c' -print -quit)
if [ -z "${spng_c}" ]; then
  echo "error: the libspng source package has no spng/spng.c" >&2
  exit 1
fi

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
