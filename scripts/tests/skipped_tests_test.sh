#!/usr/bin/env bash
# The summary that scripts/check.sh ends with, on small made-up test logs:
# one line per reason, the same reason from a Windows build (its paths
# joined with "\") grouped with the POSIX builds', a test counted once
# however many builds skipped it. Silent when it passes.
set -euo pipefail
script=$(cd "$(dirname "$0")/.." && pwd)/skipped_tests.sh
tmp=$(mktemp -d)
trap 'rm -rf "${tmp}"' EXIT
cd "${tmp}"

# Writes a LastTest.log for build $1 in which each "test|reason" line of
# standard input is a skipped GoogleTest case.
fake_log() {
  mkdir -p "$1/Testing/Temporary"
  local number=0 test reason
  while IFS='|' read -r test reason; do
    number=$((number + 1))
    printf '%d/9 Testing: %s\n[ RUN      ] %s\n/src/x_test.cpp:1: Skipped\n%s\n[  SKIPPED ] %s (0 ms)\n' \
      "${number}" "${test}" "${test}" "${reason}" "${test}"
  done >"$1/Testing/Temporary/LastTest.log"
}
corpus='no bmpsuite corpus at /work/shared/corpus/bmpsuite: configure with -DGRIX_CORPUS_DIR=<folder>'
windows_corpus='no bmpsuite corpus at /work/shared/corpus\bmpsuite: configure with -DGRIX_CORPUS_DIR=<folder>'
fake_log build/default <<EOF
Bmp.A|${corpus}
Bmp.B|${corpus}
Bmp.C|${corpus}
Root.Reads|running as root
EOF
fake_log build/asan <<EOF
Bmp.A|${corpus}
Bmp.B|${corpus}
Bmp.C|${corpus}
Limits.A|sanitizers reserve address space of their own
Limits.B|sanitizers reserve address space of their own
EOF
fake_log build/windows <<EOF
Bmp.A|${windows_corpus}
Cc.A|no system C compiler
EOF
fake_log build/web <<EOF
EOF
mkdir -p build/nolog

got=$(bash "${script}" build/default build/asan build/windows build/web build/nolog | bash "${script}" --by-reason)
want="3 tests in build/default (3), build/asan (3), build/windows (1): ${corpus}
2 tests in build/asan: sanitizers reserve address space of their own
1 test in build/default: running as root
1 test in build/windows: no system C compiler"
if [ "${got}" != "${want}" ]; then
  printf 'skipped_tests.sh --by-reason gives:\n%s\nand not:\n%s\n' "${got}" "${want}" >&2
  exit 1
fi
# The same counts in every build are said once.
got=$(bash "${script}" build/default build/asan | bash "${script}" --by-reason | head -1)
[ "${got}" = "3 tests in build/default, build/asan: ${corpus}" ] || {
  echo "skipped_tests.sh --by-reason gives: ${got}" >&2
  exit 1
}
[ -z "$(bash "${script}" --by-reason </dev/null)" ] || {
  echo "skipped_tests.sh --by-reason prints something for no skipped test" >&2
  exit 1
}
