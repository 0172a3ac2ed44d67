#!/usr/bin/env bash
# Builds as a CMake user types it, without presets: GCC Release and Clang
# Debug (or the build types in GRIX_PLAIN_BUILDS, e.g. "gcc:MinSizeRel").
# Each must configure, build without a single warning and pass the suite.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure_clang.sh
source scripts/settings.sh

builds=(${GRIX_PLAIN_BUILDS:-gcc:Release clang:Debug})
for build in "${builds[@]}"; do
  compiler="${build%%:*}"
  type="${build#*:}"
  case "${compiler}" in
    gcc) cxx=g++ ;;
    clang) ensure_clang; cxx=clang++ ;;
    *) echo "error: unknown compiler ${compiler}" >&2; exit 1 ;;
  esac
  dir="build/plain-${compiler}-${type}"
  echo "==> plain configure: ${cxx}, ${type}"
  cmake -S . -B "${dir}" -DCMAKE_BUILD_TYPE="${type}" -DCMAKE_CXX_COMPILER="${cxx}" >"${dir}.configure.log" 2>&1 ||
    { cat "${dir}.configure.log" >&2; exit 1; }
  # A clean build, so that every object's warnings are seen.
  cmake --build "${dir}" --clean-first >"${dir}.build.log" 2>&1 ||
    { tail -n 50 "${dir}.build.log" >&2; exit 1; }
  if grep -n "warning:" "${dir}.build.log" >&2; then
    echo "error: the ${cxx} ${type} build has warnings (above)" >&2
    exit 1
  fi
  ctest --test-dir "${dir}" --output-on-failure --no-tests=error
done
