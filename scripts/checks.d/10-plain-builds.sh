#!/usr/bin/env bash
# Builds as a CMake user types it, without presets: GCC Release, Clang
# Debug, and GCC RelWithDebInfo with its undefined-behaviour sanitizer (or
# the builds in GRIX_PLAIN_BUILDS, e.g. "gcc:MinSizeRel gcc+ubsan:Debug").
# Each must configure, build and pass the suite, and the unsanitized ones
# build without a single warning. The sanitized build ends a program at its
# first finding, so that a finding fails its test; its warnings are not
# counted, since GCC's manual says that its sanitizers raise false ones and
# advises against making them errors.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure_clang.sh
source scripts/settings.sh

ubsan_flags="-fsanitize=undefined -fno-sanitize-recover=all"

# A finding must end the program with a failure here, or the sanitized
# suite would pass whatever it found.
ubsan_probe() {
  local probe
  probe="$(mktemp -d)"
  printf '#include <climits>\nint main(int argc, char**) { const int big = INT_MAX; return big + argc == 0; }\n' \
    >"${probe}/overflow.cpp"
  g++ ${ubsan_flags} "${probe}/overflow.cpp" -o "${probe}/overflow"
  local status=0
  "${probe}/overflow" 2>"${probe}/overflow.log" || status=$?
  if [ "${status}" = 0 ] || ! grep -q "runtime error" "${probe}/overflow.log"; then
    cat "${probe}/overflow.log" >&2
    rm -rf "${probe}"
    echo "error: GCC's undefined-behaviour sanitizer does not end a program at its finding here" >&2
    return 1
  fi
  rm -rf "${probe}"
}

builds=(${GRIX_PLAIN_BUILDS:-gcc:Release clang:Debug gcc+ubsan:RelWithDebInfo})
# The logs lie beside the build folders, and a fresh clone has no build/.
mkdir -p build
for build in "${builds[@]}"; do
  compiler="${build%%:*}"
  type="${build#*:}"
  sanitized=no
  if [ "${compiler}" != "${compiler%+ubsan}" ]; then
    sanitized=yes
    compiler="${compiler%+ubsan}"
  fi
  case "${compiler}" in
    gcc) cxx=g++ ;;
    clang) ensure_clang; cxx=clang++ ;;
    *) echo "error: unknown compiler ${compiler}" >&2; exit 1 ;;
  esac
  flags=()
  dir="build/plain-${compiler}-${type}"
  if [ "${sanitized}" = yes ]; then
    [ "${compiler}" = gcc ] || { echo "error: +ubsan is for gcc (the asan suite has Clang's)" >&2; exit 1; }
    ubsan_probe
    flags=("-DCMAKE_CXX_FLAGS=${ubsan_flags}")
    dir="build/plain-${compiler}-ubsan-${type}"
  fi
  echo "==> plain configure: ${cxx}, ${type}${flags[*]:+, ${ubsan_flags}}"
  cmake -S . -B "${dir}" -DCMAKE_BUILD_TYPE="${type}" -DCMAKE_CXX_COMPILER="${cxx}" "${flags[@]}" \
    >"${dir}.configure.log" 2>&1 || { cat "${dir}.configure.log" >&2; exit 1; }
  # A clean build, so that every object's warnings are seen.
  cmake --build "${dir}" --clean-first >"${dir}.build.log" 2>&1 ||
    { tail -n 50 "${dir}.build.log" >&2; exit 1; }
  if [ "${sanitized}" = no ] && grep -n "warning:" "${dir}.build.log" >&2; then
    echo "error: the ${cxx} ${type} build has warnings (above)" >&2
    exit 1
  fi
  # A finding's stack says where it was.
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    ctest --test-dir "${dir}" --output-on-failure --no-tests=error
done
