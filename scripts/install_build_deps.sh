#!/usr/bin/env bash
# Installs, with apt and only when missing, what a build needs beyond a C++
# compiler and CMake:
#   bash scripts/install_build_deps.sh programs   grix and grix-view alone:
#                                                 Ninja (the presets use it),
#                                                 pkg-config, libspng (PNG) and
#                                                 giflib (GIF)
#   bash scripts/install_build_deps.sh [tests]    the above, GoogleTest, and
#                                                 the locale sources that the
#                                                 locale tests build theirs from
# Does nothing when all is there; uses sudo when not root.
set -euo pipefail

build=${1:-tests}
case "${build}" in
  programs | tests) ;;
  *) echo "usage: bash scripts/install_build_deps.sh [programs|tests]" >&2; exit 2 ;;
esac

source "$(dirname "$0")/apt.sh"

missing=()
command -v ninja >/dev/null || missing+=(ninja-build)
command -v pkg-config >/dev/null || missing+=(pkg-config)
if ! command -v pkg-config >/dev/null || ! pkg-config --exists spng; then missing+=(libspng-dev); fi
[ -f /usr/include/gif_lib.h ] || missing+=(libgif-dev)
if [ "${build}" = tests ]; then
  [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
  [ -d /usr/share/i18n/locales ] || missing+=(locales)
fi
apt_install_missing "${missing[@]}"
