# Sourced by the suites that cross-build for Windows and run the result
# under Wine: installs what is missing, configures a build folder, and runs
# a Wine prefix of the suite's own.

source "$(dirname "${BASH_SOURCE[0]}")/apt.sh"

find_wine64() {
  local candidate
  for candidate in /usr/lib/wine/wine64 /usr/lib64/wine/wine64 "$(command -v wine64 || true)"; do
    if [ -n "${candidate}" ] && [ -x "${candidate}" ]; then
      echo "${candidate}"
      return 0
    fi
  done
  return 1
}

# Appends to the array `missing` the packages the cross-build and Wine need.
windows_missing_tools() {
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64)
  if ! find_wine64 >/dev/null || ! command -v wine >/dev/null; then missing+=(wine wine64); fi
  command -v ninja >/dev/null || missing+=(ninja-build)
}

# windows_configure BUILD_DIR BUILD_TYPE [cmake arguments...]
# The micro-benchmarks need a Google Benchmark for Windows, and no suite
# runs them. libspng and giflib for Windows are built once from Debian's
# source packages (scripts/mingw_libspng.sh, scripts/mingw_giflib.sh) and
# kept in build/mingw-libspng and build/mingw-giflib for every Windows
# build folder.
windows_configure() {
  local build=$1 type=$2
  shift 2
  local libspng=${PWD}/build/mingw-libspng giflib=${PWD}/build/mingw-giflib
  bash scripts/mingw_libspng.sh "${libspng}"
  bash scripts/mingw_giflib.sh "${giflib}"
  cmake -S . -B "${build}" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="${PWD}/cmake/mingw-w64-x86_64.cmake" \
    -DGRIX_LIBSPNG_ROOT="${libspng}" -DGRIX_GIFLIB_ROOT="${giflib}" \
    -DCMAKE_BUILD_TYPE="${type}" -DGRIX_BUILD_BENCHMARKS=OFF -DGRIX_WARNINGS_AS_ERRORS=ON \
    --no-warn-unused-cli "$@"
}

# A fresh prefix for this run only, with a persistent server, so that every
# process finds Wine's services running instead of starting them (and
# leaving them behind holding the caller's output pipes). Sets wine64,
# wineserver and WINEPREFIX; stop_wine removes it all again. Arguments go
# in front of wineboot, e.g. `env LC_ALL=ja_JP.UTF-8`.
start_wine() {
  wine64=$(find_wine64)
  wineserver=$(dirname "${wine64}")/wineserver
  [ -x "${wineserver}" ] || wineserver=$(command -v wineserver)
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES=winemenubuilder.exe=d
  WINEPREFIX=$(mktemp -d)
  export WINEPREFIX
  "${wineserver}" -p </dev/null >/dev/null 2>&1
  echo "==> starting the Wine prefix ${WINEPREFIX}"
  "$@" "${wine64}" wineboot -i </dev/null >/dev/null 2>&1
}

stop_wine() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  "${wineserver}" -k >/dev/null 2>&1 || true
  "${wineserver}" -w >/dev/null 2>&1 || true
  rm -rf "${WINEPREFIX}"
}
