#!/usr/bin/env bash
# The Windows suite: cross-builds grix.exe and its tests with MinGW-w64 and
# runs them under Wine, with the ANSI code page 932 (LC_ALL=ja_JP.UTF-8).
# Installs what is missing first; a second run finds it all in place.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows_env.sh
source scripts/settings.sh

missing=()
windows_missing_tools
[ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
have_locale() { locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; }
if ! have_locale && [ ! -d /usr/share/i18n/locales ]; then missing+=(locales); fi
apt_install_missing "${missing[@]}"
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

# Wine takes its code page from the locale. Set for Wine's programs only
# (through env): this shell may have read the locale archive before the
# locale was added to it.
in_japanese=(env LC_ALL=ja_JP.UTF-8)

trap stop_wine EXIT
start_wine "${in_japanese[@]}"
# D: as a second name of drive C:, for the naming case whose output goes to
# another drive than its input.
ln -sfn ../drive_c "${WINEPREFIX}/dosdevices/d:"

build=build/windows
windows_configure "${build}" RelWithDebInfo
cmake --build "${build}"
# libspng and zlib are linked in: the programs need only the system's DLLs.
for program in grix.exe grix-view.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "${build}/${program}" | sed -n 's/^\tDLL Name: //p' | LC_ALL=C sort | tr '\n' ' ')
  [ "${dlls}" = "KERNEL32.dll msvcrt.dll " ] || { echo "error: ${program} imports ${dlls}" >&2; exit 1; }
  echo "==> ${program} imports ${dlls}"
done
# Wine now and then fails to start a test program at all (no output, a
# hundredth of a second); a failing test is run up to twice more, so only
# such starts are forgiven: a real failure fails every time.
"${in_japanese[@]}" ctest --test-dir "${build}" --output-on-failure --no-tests=error \
  --repeat until-pass:3
