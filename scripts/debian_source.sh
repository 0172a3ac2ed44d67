# Sourced by the scripts that build a library from Debian's own source
# package for another target (MinGW-w64, emscripten).
#   fetch_debian_source SOURCE BINARY FOLDER
# unpacks the source package SOURCE into FOLDER with `apt-get source`. When
# apt has no deb-src entry for it, one is made from the entry that gives the
# binary package BINARY, so that it names the same archive as this machine
# uses and no other. Needs dpkg-source (dpkg-dev).

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# "500 http://host/path suite/component amd64 Packages"
debian_origin_of() {
  apt-cache policy "$1" | awk '$1 ~ /^[0-9]+$/ && $2 ~ /:\/\// {print $2; exit}'
}

debian_has_source() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | grep -q "\.dsc'"
}

debian_add_deb_src() {
  local binary=$1 origin
  origin=$(debian_origin_of "${binary}")
  if [ -z "${origin}" ]; then
    as_root apt-get update -qq
    origin=$(debian_origin_of "${binary}")
  fi
  if [ -z "${origin}" ]; then
    echo "error: no apt source offers ${binary}; cannot derive a deb-src entry" >&2
    return 1
  fi
  local derived=/etc/apt/sources.list.d/grix-deb-src.sources
  local one_line=/etc/apt/sources.list.d/grix-deb-src.list
  local tmp file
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
      return 1
    fi
    as_root cp "${tmp}" "${one_line}"
  fi
  rm -f "${tmp}"
  as_root chmod 644 /etc/apt/sources.list.d/grix-deb-src.* 2>/dev/null || true
  echo "==> added a deb-src entry for ${origin}"
  as_root apt-get update -qq
}

fetch_debian_source() {
  local source=$1 binary=$2 folder=$3
  if ! debian_has_source "${source}"; then
    debian_add_deb_src "${binary}" || return 1
  fi
  rm -rf "${folder}"
  mkdir -p "${folder}"
  echo "==> fetching Debian's ${source} source package"
  (cd "${folder}" && apt-get source -qq "${source}" >/dev/null 2>&1) ||
    (cd "${folder}" && apt-get source "${source}")
}
