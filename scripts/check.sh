#!/usr/bin/env bash
# Builds and runs every test suite: the plain one first, then each extra
# suite in scripts/checks.d/ in name order. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Every build links libspng; the build finds it through pkg-config.
missing=()
command -v pkg-config >/dev/null || missing+=(pkg-config)
if ! command -v pkg-config >/dev/null || ! pkg-config --exists spng; then missing+=(libspng-dev); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "==> installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake --workflow --preset default

corpus="$(sed -n 's/^GRIX_CORPUS_DIR:PATH=//p' build/default/CMakeCache.txt)"
for suite in bmpsuite pngsuite; do
  if [ ! -d "${corpus}/${suite}" ]; then
    echo "note: no ${suite} at ${corpus}; its tests were skipped (point -DGRIX_CORPUS_DIR at a copy of the public suites)"
  fi
done

shopt -s nullglob
for check in scripts/checks.d/*.sh; do
  echo "==> ${check}"
  bash "${check}"
done
