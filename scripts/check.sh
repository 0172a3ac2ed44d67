#!/usr/bin/env bash
# Builds and runs every test suite: the plain one first, then each extra
# suite in scripts/checks.d/ in name order. Stops at the first failure; a
# run that passes ends with what was skipped and why, since the thousands of
# lines above would hide it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/settings.sh

started=$(mktemp)
trap 'rm -f "${started}"' EXIT

bash scripts/install_build_deps.sh tests
# The summary at the end is checked before the suites it sums up run.
bash scripts/tests/skipped_tests_test.sh

grix_workflow default
# Read now: a later suite runs a few tests in build/default again, and its
# log would hide these.
skipped=$(bash scripts/skipped_tests.sh build/default)

corpus="$(grix_corpus_dir build/default)"
notes=()
for suite in bmpsuite pngsuite; do
  if [ ! -d "${corpus}/${suite}" ]; then
    notes+=("no ${suite} at ${corpus}: its tests were skipped (point -DGRIX_CORPUS_DIR at a copy of the public suites)")
  fi
done

shopt -s nullglob
for check in scripts/checks.d/*.sh; do
  echo "==> ${check}"
  bash "${check}"
done

# Every other build folder whose tests ran in this check.
logs=()
while IFS= read -r log; do
  folder=${log%/Testing/Temporary/LastTest.log}
  [ "${folder}" = build/default ] || logs+=("${folder}")
done < <(find build -path '*/Testing/Temporary/LastTest.log' -newer "${started}" | LC_ALL=C sort)
skipped=$(printf '%s\n%s\n' "${skipped}" "$(bash scripts/skipped_tests.sh "${logs[@]}")" | sed '/^$/d')

echo "==> summary: every suite passed"
for note in "${notes[@]}"; do echo "note: ${note}"; done
if [ -n "${skipped}" ]; then
  # One line per reason: a reason that many tests in many builds share
  # would otherwise be hundreds of lines.
  echo "skipped tests, by reason:"
  echo "${skipped}" | bash scripts/skipped_tests.sh --by-reason | sed 's/^/  /'
else
  echo "no test was skipped"
fi
