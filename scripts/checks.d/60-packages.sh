#!/usr/bin/env bash
# The packages suite: builds the Debian package from a Release build and the
# Windows zip from the MinGW cross-build, then checks what a user would get.
# The .deb is only unpacked into a temporary folder, never installed.
# Installs the tools it needs first when they are missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows_env.sh
source scripts/settings.sh

missing=()
windows_missing_tools
command -v lintian >/dev/null || missing+=(lintian)
command -v unzip >/dev/null || missing+=(unzip)
# dpkg-shlibdeps computes the package's dependencies.
command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
command -v man >/dev/null || missing+=(man-db)
command -v groff >/dev/null || missing+=(groff-base)
[ -f /usr/share/bash-completion/bash_completion ] || missing+=(bash-completion)
apt_install_missing "${missing[@]}"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

tmp=$(mktemp -d)
trap 'stop_wine; rm -rf "${tmp}"' EXIT

version=$(sed -n 's/^project(grix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "${version}" ] || fail "no version in the project() line of CMakeLists.txt"
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}

# Runs the steps, one command a line, each as README.md writes it: a
# reader who follows the README gets the very packages checked here.
run_readme_steps() {
  local step
  while IFS= read -r step; do
    grep -qxF -- "${step}" README.md || fail "README.md does not give the step the suite runs: ${step}"
    echo "+ ${step}"
    (eval "${step}")
  done <<<"$1"
}

echo "==> the Debian package"
native=build/package
rm -f "${native}"/grix_*.deb
# The package carries neither tests nor benchmarks.
run_readme_steps 'cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGRIX_BUILD_BENCHMARKS=OFF -DGRIX_WARNINGS_AS_ERRORS=ON
cmake --build build/package
cd build/package && cpack -G DEB'

deb=("${native}"/grix_"${version}"_*.deb)
[ -f "${deb[0]}" ] || fail "no grix_${version}_*.deb in ${native}"
deb=${deb[0]}
dpkg-deb -I "${deb}"
dpkg-deb -c "${deb}"

[ "$(dpkg-deb -f "${deb}" Version)" = "${version}" ] || fail "the package's version is not ${version}"
dpkg-deb -f "${deb}" Depends | grep -q 'libc6' || fail "no dependencies computed"
changelog_version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
[ "${changelog_version}" = "${version}" ] ||
  fail "packaging/changelog starts with ${changelog_version}: give ${version} an entry"

root=${tmp}/root
dpkg-deb -x "${deb}" "${root}"
expected_files="usr/bin/grix
usr/bin/grix-view
usr/share/bash-completion/completions/grix
usr/share/bash-completion/completions/grix-view
usr/share/cmake/grix/grix-config-version.cmake
usr/share/cmake/grix/grix-config.cmake
usr/share/cmake/grix/grix-targets-release.cmake
usr/share/cmake/grix/grix-targets.cmake
usr/share/cmake/grix/grix_add_assets.cmake
usr/share/doc/grix/README.md
usr/share/doc/grix/changelog.gz
usr/share/doc/grix/copyright
$(find docs -maxdepth 1 -name '*.md' | LC_ALL=C sort | sed 's|^|usr/share/doc/grix/|')
usr/share/man/man1/grix-view.1.gz
usr/share/man/man1/grix.1.gz"
files=$(cd "${root}" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "${files}" = "${expected_files}" ] || fail "the package holds:
${files}
and not:
${expected_files}"

echo "==> the CMake package in the .deb"
# A game's build finds the unpacked package by its prefix, at the version
# the package says, and grix::grix is the unpacked program.
mkdir "${tmp}/cmake-game"
cat >"${tmp}/cmake-game/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(game NONE)
find_package(grix ${version} CONFIG REQUIRED)
get_target_property(location grix::grix IMPORTED_LOCATION_RELEASE)
message(STATUS "grix::grix: \${location}")
CMAKE
found=$(cmake -S "${tmp}/cmake-game" -B "${tmp}/cmake-game/build" -DCMAKE_PREFIX_PATH="${root}/usr") ||
  fail "find_package(grix ${version}) fails from the unpacked package: ${found}"
grep -qxF -- "-- grix::grix: ${root}/usr/bin/grix" <<<"${found}" ||
  fail "grix::grix is not the unpacked usr/bin/grix: ${found}"

echo "==> the package's texts"
# The description says what grix reads today.
description=$(dpkg-deb -f "${deb}" Description)
for word in PNG -c; do
  grep -qw -- "${word}" <<<"${description}" || fail "the package's description does not name ${word}: ${description}"
done
# The README in /usr/share/doc/grix links to nothing that is not beside it.
doc=${root}/usr/share/doc/grix
while IFS= read -r target; do
  case ${target} in
    http://* | https://* | mailto:* | '#'*) continue ;;
  esac
  [ -e "${doc}/${target%%#*}" ] || fail "the installed README links to ${target}, which is not in /usr/share/doc/grix"
done < <(grep -o '\](\([^)]*\))' "${doc}/README.md" | sed 's/^](//; s/)$//')

echo "==> the unpacked grix on examples/sprite.bmp"
mkdir "${tmp}/packaged" "${tmp}/built"
cp examples/sprite.bmp "${tmp}/packaged/"
cp examples/sprite.bmp "${tmp}/built/"
built_grix=${PWD}/${native}/grix
# One by an absolute path, one by a name relative to the folder grix runs in.
"${root}/usr/bin/grix" -s "${tmp}/packaged/sprite.bmp"
(cd "${tmp}/built" && "${built_grix}" -s sprite.bmp)
cmp "${tmp}/packaged/sprite.psp" "${tmp}/built/sprite.psp"
[ "$(stat -c %s "${tmp}/packaged/sprite.psp")" = 96 ] || fail "sprite.psp is not 96 bytes"
# grix-view turns the sprite back into a BMP that converts to the same bytes.
(cd "${tmp}/packaged" && "${root}/usr/bin/grix-view" -w 16 -o back.bmp sprite.psp &&
  "${root}/usr/bin/grix" -s back.bmp)
cmp "${tmp}/packaged/back.psp" "${tmp}/packaged/sprite.psp"

echo "==> grix --help and --version"
"${root}/usr/bin/grix" --help >"${tmp}/help.out" 2>"${tmp}/help.err" ||
  fail "grix --help ends with status $?"
grep -q -- '-s' "${tmp}/help.out" || fail "grix --help prints no usage on standard output"
[ ! -s "${tmp}/help.err" ] || fail "grix --help writes to standard error"
"${root}/usr/bin/grix" --version >"${tmp}/version.out" 2>"${tmp}/version.err" ||
  fail "grix --version ends with status $?"
head -1 "${tmp}/version.out" | grep -q "^grix ${version}: " ||
  fail "grix --version does not start with grix ${version}: $(head -1 "${tmp}/version.out")"
grep -q 'MIT' "${tmp}/version.out" || fail "grix --version names no licence"
[ ! -s "${tmp}/version.err" ] || fail "grix --version writes to standard error"

echo "==> the unpacked manual pages"
for page in "${root}"/usr/share/man/man1/*.1.gz; do
  gzip -t "${page}"
  warnings=$(MANWIDTH=80 LC_ALL=C man --warnings -l "${page}" 2>&1 >"${tmp}/page.txt") ||
    fail "man -l ${page}: ${warnings}"
  [ -z "${warnings}" ] || fail "man -l ${page} says: ${warnings}"
  grep -q SYNOPSIS "${tmp}/page.txt" || fail "man -l ${page} renders no synopsis"
done

echo "==> the bash completions"
mkdir -p "${tmp}/names/sub"
touch "${tmp}"/names/{a.bmp,B.PNG,c.pgd,d.psp,e.pid,f.c,g.txt}
# Completes the words given, the last one being the word under the cursor,
# and prints the candidates sorted on one line.
cat >"${tmp}/complete.sh" <<'SH'
source /usr/share/bash-completion/bash_completion
source "$1/usr/share/bash-completion/completions/grix"
source "$1/usr/share/bash-completion/completions/grix-view"
cd "$2"
complete_words() {
  local function=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  # bash splits --output=a into three words, without blanks between them.
  local word previous=""
  COMP_LINE=""
  for word in "$@"; do
    if [ -z "${COMP_LINE}" ] || [ "${word}" = "=" ] || [ "${previous}" = "=" ]; then
      COMP_LINE+=${word}
    else
      COMP_LINE+=" ${word}"
    fi
    previous=${word}
  done
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "${function}" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' '
}
while IFS='|' read -r expected function words; do
  eval "set -- ${words}"
  got=$(complete_words "${function}" "$@")
  if [ "${got% }" != "${expected}" ]; then
    echo "completing [${words}]: got [${got% }], want [${expected}]"
    status=1
  fi
done
exit ${status:-0}
SH
bash "${tmp}/complete.sh" "${root}" "${tmp}/names" <<'CASES' || fail "bash completion"
-1|_grix|grix -1
--sheet-margin= --sheet-spacing= --sheet=|_grix|grix --shee
-- --alpha-threshold= --colours= --dither= --header --help --max-pixels= --name= --no-by-colour --no-colours --no-dither --no-header --no-name --no-sheet --no-skip-empty --output-dir= --settings= --sheet-margin= --sheet-spacing= --sheet= --skip-empty --version -1 -2 -b -c -d -h -i -k -m -n -q -r -s|_grix|grix -
atkinson floyd-steinberg nearest ordered ordered8|_grix|grix --dither =
ordered ordered8|_grix|grix --dither = ord
floyd-steinberg|_grix|grix -s --dither f
|_grix|grix --colours =
--header --help|_grix|grix -s --h
sub|_grix|grix --output-dir =
sub|_grix|grix -sh --output-dir ''
|_grix|grix --name =
B.PNG a.bmp sub|_grix|grix --output-dir out ''
B.PNG a.bmp sub|_grix|grix ''
B.PNG a.bmp sub|_grix|grix -1r ''
B.PNG a.bmp c.pgd d.psp e.pid f.c g.txt sub|_grix|grix -s a.bmp ''
|_grix|grix a.bmp out ''
B.PNG a.bmp sub|_grix|grix -- ''
B.PNG a.bmp sub|_grix|grix /s ''
B.PNG a.bmp c.pgd d.psp e.pid f.c g.txt sub|_grix|grix /1r /x/a.bmp ''
-- --columns= --help --margin= --output= --spacing= --version --width= -h -o -w|_grix_view|grix-view -
c.pgd d.psp e.pid f.c sub|_grix_view|grix-view ''
c.pgd d.psp e.pid f.c sub|_grix_view|grix-view -w 16 ''
B.PNG a.bmp sub|_grix_view|grix-view -o ''
B.PNG a.bmp sub|_grix_view|grix-view --output =
a.bmp|_grix_view|grix-view --output = a
|_grix_view|grix-view --width =
c.pgd d.psp e.pid f.c sub|_grix_view|grix-view --width = 16 ''
|_grix_view|grix-view -w ''
c.pgd d.psp e.pid f.c sub|_grix_view|grix-view c.pgd ''
|_grix_view|grix-view --columns =
c.pgd d.psp e.pid f.c sub|_grix_view|grix-view --columns = 2 ''
--margin=|_grix_view|grix-view -w 8 --m
CASES

echo "==> lintian"
# Fails on errors; warnings and notes are printed (README.md, "Install",
# says which remain and why).
lintian_status=0
lintian --fail-on error --display-info --pedantic "${deb}" >"${tmp}/lintian.txt" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "${tmp}/lintian.txt" || true
[ "${lintian_status}" = 0 ] || fail "lintian finds errors (status ${lintian_status})"

echo "==> the Windows zip"
windows=build/package-windows
rm -f "${windows}"/grix-*.zip
run_readme_steps 'bash scripts/mingw_libspng.sh build/mingw-libspng
bash scripts/mingw_giflib.sh build/mingw-giflib
cmake -S . -B build/package-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DGRIX_LIBSPNG_ROOT="$PWD/build/mingw-libspng" -DGRIX_GIFLIB_ROOT="$PWD/build/mingw-giflib" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGRIX_BUILD_BENCHMARKS=OFF -DGRIX_WARNINGS_AS_ERRORS=ON
cmake --build build/package-windows
cd build/package-windows && cpack -G ZIP'

zip=${windows}/grix-${version}-win64.zip
[ -f "${zip}" ] || fail "no ${zip}"
unzip -l "${zip}"
unzip -tq "${zip}"
folder=grix-${version}-win64
listed=$(unzip -Z1 "${zip}" | LC_ALL=C sort)
expected_zip="${folder}/LICENSE.txt
${folder}/README.txt
${folder}/THIRD-PARTY-NOTICES.txt
${folder}/docs/
$(find docs -maxdepth 1 -name '*.md' | LC_ALL=C sort | sed "s|^|${folder}/|")
${folder}/grix-view.exe
${folder}/grix-view.txt
${folder}/grix.exe
${folder}/grix.txt
${folder}/share/
${folder}/share/cmake/
${folder}/share/cmake/grix/
${folder}/share/cmake/grix/grix-config-version.cmake
${folder}/share/cmake/grix/grix-config.cmake
${folder}/share/cmake/grix/grix-targets-release.cmake
${folder}/share/cmake/grix/grix-targets.cmake
${folder}/share/cmake/grix/grix_add_assets.cmake"
[ "${listed}" = "${expected_zip}" ] || fail "the zip holds:
${listed}
and not:
${expected_zip}"
unzip -q "${zip}" -d "${tmp}/zip"
unpacked=${tmp}/zip/${folder}

# The README in the zip links to nothing that is not beside it either.
while IFS= read -r target; do
  case ${target} in
    http://* | https://* | mailto:* | '#'*) continue ;;
  esac
  [ -e "${unpacked}/${target%%#*}" ] || fail "the zip's README links to ${target}, which is not in the zip"
done < <(grep -o '\](\([^)]*\))' "${unpacked}/README.txt" | sed 's/^](//; s/)$//')

for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt grix.txt grix-view.txt; do
  # Every line ends in CR LF, and no backspace of groff's bold is left.
  ! grep -q $'[^\r]$\|^$' "${unpacked}/${text}" || fail "${text} has a line without CR LF"
  ! grep -q $'\b' "${unpacked}/${text}" || fail "${text} holds backspaces"
done
grep -q 'MIT License' "${unpacked}/LICENSE.txt" || fail "LICENSE.txt is not the licence"
for notice in 'Jean-loup Gailly and Mark Adler' 'Randy <randy408@protonmail.com>' 'Copyright (c) 1997  Eric S. Raymond'; do
  grep -qF "${notice}" "${unpacked}/THIRD-PARTY-NOTICES.txt" || fail "THIRD-PARTY-NOTICES.txt lacks ${notice}"
done
for text in grix.txt grix-view.txt; do
  grep -q 'EXIT STATUS' "${unpacked}/${text}" || fail "${text} is not the manual page"
done

for exe in grix.exe grix-view.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "${unpacked}/${exe}" | sed -n 's/^\tDLL Name: //p' | LC_ALL=C sort | tr '\n' ' ')
  [ "${dlls}" = "KERNEL32.dll msvcrt.dll " ] || fail "${exe} imports ${dlls}"
done

echo "==> the unpacked grix.exe under Wine"
start_wine
mkdir "${tmp}/wine"
cp examples/sprite.bmp "${tmp}/wine/"
(cd "${tmp}/wine" && "${wine64}" "${unpacked}/grix.exe" -s sprite.bmp </dev/null)
cmp "${tmp}/wine/sprite.psp" "${tmp}/built/sprite.psp"
echo "==> both packages are fine: ${deb} ${zip}"
