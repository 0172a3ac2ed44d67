# Sourced by the scripts that build a library from Debian's own source
# package for another target (MinGW-w64, emscripten).
#   fetch_debian_source SOURCE FOLDER
# unpacks the source package SOURCE into FOLDER with `apt-get source`. When
# apt has no deb-src entry for it, one is made beside each deb entry the
# machine has, so that it names the archives this machine uses and no
# other. Needs dpkg-source (dpkg-dev).

source "$(dirname "${BASH_SOURCE[0]}")/apt.sh"

debian_has_source() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | grep -q "\.dsc'"
}

# Writes a deb-src entry beside every deb entry of the machine's lists (a
# security archive's source pool may be out of reach while the main one is
# there), then reads the lists again.
debian_add_deb_src() {
  local derived=/etc/apt/sources.list.d/grix-deb-src.sources
  local one_line=/etc/apt/sources.list.d/grix-deb-src.list
  local tmp file
  tmp=$(mktemp)
  # deb822 files: every stanza of type deb, as deb-src.
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "${file}" ] && [ "${file}" != "${derived}" ] || continue
    awk '
      function flush() {
        if (stanza != "" && is_deb) printf "%s\n", stanza
        stanza = ""; is_deb = 0
      }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { if ($0 ~ /[ \t]deb([ \t]|$)/) is_deb = 1; stanza = stanza "Types: deb-src\n"; next }
      /^#/ { next }
      { stanza = stanza $0 "\n" }
      END { flush() }
    ' "${file}" >>"${tmp}"
  done
  if [ -s "${tmp}" ]; then
    as_root cp "${tmp}" "${derived}"
  else
    # One-line lists.
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "${file}" ] && [ "${file}" != "${one_line}" ] || continue
      awk '$1 == "deb" { $1 = "deb-src"; print }' "${file}" >>"${tmp}"
    done
    if [ ! -s "${tmp}" ]; then
      rm -f "${tmp}"
      echo "error: found no apt entry to derive a deb-src entry from" >&2
      return 1
    fi
    as_root cp "${tmp}" "${one_line}"
  fi
  rm -f "${tmp}"
  as_root chmod 644 /etc/apt/sources.list.d/grix-deb-src.* 2>/dev/null || true
  echo "==> added deb-src entries beside the deb entries"
  as_root apt-get update -qq
}

# The newest version first; an older one (the main archive's, say) when the
# newest cannot be fetched.
debian_try_source() {
  local source=$1 version
  apt-get source -qq "${source}" >/dev/null 2>&1 && return 0
  for version in $(apt-cache showsrc "${source}" 2>/dev/null | awk '$1 == "Version:" {print $2}' | sort -u -r -V); do
    apt-get source -qq "${source}=${version}" >/dev/null 2>&1 && return 0
  done
  return 1
}

fetch_debian_source() {
  local source=$1 folder=$2
  debian_has_source "${source}" || debian_add_deb_src || return 1
  rm -rf "${folder}"
  mkdir -p "${folder}"
  echo "==> fetching Debian's ${source} source package"
  if ! (cd "${folder}" && debian_try_source "${source}"); then
    # Entries an older run made may name only an archive whose sources are
    # out of reach.
    debian_add_deb_src || return 1
    rm -rf "${folder}"
    mkdir -p "${folder}"
    (cd "${folder}" && debian_try_source "${source}") || (cd "${folder}" && apt-get source "${source}")
  fi
}

# libspng's one C file in its source package, fetched into folder: its path
# in the variable spng_c, or an error.
fetch_libspng_source() {
  local folder=$1
  fetch_debian_source libspng "${folder}" || return 1
  spng_c=$(find "${folder}" -path '*/spng/spng.c' -print -quit)
  if [ -z "${spng_c}" ]; then
    echo "error: the libspng source package has no spng/spng.c" >&2
    return 1
  fi
}

# giflib's source package, fetched into folder: its top folder in the
# variable giflib_dir and the library's C files, as its Makefile's SOURCES
# lists them, in the array giflib_sources; or an error.
fetch_giflib_source() {
  local folder=$1 makefile name
  fetch_debian_source giflib "${folder}" || return 1
  makefile=$(find "${folder}" -maxdepth 2 -name Makefile -path '*giflib*' -print -quit)
  giflib_dir=$(dirname "${makefile:-.}")
  if [ -z "${makefile}" ] || [ ! -f "${giflib_dir}/gif_lib.h" ]; then
    echo "error: the giflib source package has no Makefile and gif_lib.h" >&2
    return 1
  fi
  # The Makefile builds the host's shared library and tools; only its list
  # of the library's files is taken, so that the list follows Debian's.
  giflib_sources=()
  for name in $(awk '
      /^SOURCES[ \t]*=/ { on = 1; sub(/^SOURCES[ \t]*=/, "") }
      on { line = $0; more = sub(/\\[ \t]*$/, "", line); print line; if (!more) exit }
    ' "${makefile}"); do
    giflib_sources+=("${giflib_dir}/${name}")
  done
  if [ "${#giflib_sources[@]}" = 0 ]; then
    echo "error: giflib's Makefile lists no SOURCES" >&2
    return 1
  fi
}

# build_giflib CC AR OUT SRC [compiler flags...]
# A static giflib from Debian's source package, compiled with CC into
# OUT/lib/libgif.a, with OUT/include/gif_lib.h; the sources go into SRC.
build_giflib() {
  local cc=$1 ar=$2 out=$3 src=$4 source objects=()
  shift 4
  fetch_giflib_source "${src}" || return 1
  mkdir -p "${out}/lib" "${out}/include" "${src}/obj"
  for source in "${giflib_sources[@]}"; do
    local object
    object="${src}/obj/$(basename "${source}" .c).o"
    # Its Makefile's own standard: the sources lean on GNU extensions.
    "${cc}" -std=gnu99 "$@" -c "${source}" -o "${object}" || return 1
    objects+=("${object}")
  done
  rm -f "${out}/lib/libgif.a.tmp"
  "${ar}" rcs "${out}/lib/libgif.a.tmp" "${objects[@]}" || return 1
  cp "${giflib_dir}/gif_lib.h" "${out}/include/gif_lib.h"
  mv "${out}/lib/libgif.a.tmp" "${out}/lib/libgif.a"
}
