#!/usr/bin/env bash
# The Windows suite: cross-builds grix.exe and its tests with MinGW-w64 and
# runs them under Wine, with the ANSI code page 932 (LC_ALL=ja_JP.UTF-8).
# Installs what is missing first; a second run finds it all in place.
set -euo pipefail
cd "$(dirname "$0")/../.."

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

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

missing=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64)
if ! find_wine64 >/dev/null || ! command -v wine >/dev/null; then missing+=(wine wine64); fi
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
command -v ninja >/dev/null || missing+=(ninja-build)
have_locale() { locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; }
if ! have_locale && [ ! -d /usr/share/i18n/locales ]; then missing+=(locales); fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "==> installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Checked on every run: an upgrade of the locales package rebuilds the
# locale archive without it. Without it Wine's code page is not 932 and the
# tests of Shift_JIS names would only be skipped.
if ! have_locale; then
  echo "==> making the locale ja_JP.UTF-8"
  as_root localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
if [ "$(env LC_ALL=ja_JP.UTF-8 locale charmap 2>/dev/null)" != "UTF-8" ]; then
  echo "the locale ja_JP.UTF-8 cannot be used" >&2
  exit 1
fi

wine64=$(find_wine64)
wineserver=$(dirname "${wine64}")/wineserver
[ -x "${wineserver}" ] || wineserver=$(command -v wineserver)

# Wine takes its code page from the locale. Set for Wine's programs only
# (through env): this shell may have read the locale archive before the
# locale was added to it.
in_japanese=(env LC_ALL=ja_JP.UTF-8)

# A fresh prefix for this run only, with a persistent server, so that every
# test process finds Wine's services running instead of starting them (and
# leaving them behind holding the test's output pipes).
export WINEDEBUG=-all
export WINEDLLOVERRIDES=winemenubuilder.exe=d
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
stop_wine() {
  "${wineserver}" -k >/dev/null 2>&1 || true
  "${wineserver}" -w >/dev/null 2>&1 || true
  rm -rf "${WINEPREFIX}"
}
trap stop_wine EXIT
"${wineserver}" -p </dev/null >/dev/null 2>&1
echo "==> starting the Wine prefix ${WINEPREFIX}"
"${in_japanese[@]}" "${wine64}" wineboot -i </dev/null >/dev/null 2>&1
# D: as a second name of drive C:, for the naming case whose output goes to
# another drive than its input.
ln -sfn ../drive_c "${WINEPREFIX}/dosdevices/d:"

# The micro-benchmarks need a Google Benchmark for Windows, and the suite
# never runs them.
build=build/windows
# libspng for Windows, built once from Debian's source package and kept.
libspng=build/mingw-libspng
bash scripts/mingw_libspng.sh "${libspng}"
cmake -S . -B "${build}" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="${PWD}/cmake/mingw-w64-x86_64.cmake" \
  -DGRIX_LIBSPNG_ROOT="${PWD}/${libspng}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIX_BUILD_BENCHMARKS=OFF -DGRIX_WARNINGS_AS_ERRORS=ON --no-warn-unused-cli
cmake --build "${build}"
# libspng and zlib are linked in: the programs need only the system's DLLs.
for program in grix.exe grix-view.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "${build}/${program}" | awk '/DLL Name:/ {print $3}' | sort -u | tr '\n' ' ')
  for dll in ${dlls}; do
    case "${dll}" in
      KERNEL32.dll | msvcrt.dll) ;;
      *) echo "error: ${program} needs ${dll} (it imports ${dlls})" >&2; exit 1 ;;
    esac
  done
  echo "==> ${program} imports ${dlls}"
done
# Wine now and then fails to start a test program at all (no output, a
# hundredth of a second); a failing test is run up to twice more, so only
# such starts are forgiven: a real failure fails every time.
"${in_japanese[@]}" ctest --test-dir "${build}" --output-on-failure --no-tests=error -j 8 \
  --repeat until-pass:3
