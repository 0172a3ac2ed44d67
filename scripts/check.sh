#!/usr/bin/env bash
# Builds and runs every test suite: the plain one first, then each extra
# suite in scripts/checks.d/ in name order. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/settings.sh

bash scripts/install_build_deps.sh tests

grix_workflow default

corpus="$(grix_corpus_dir build/default)"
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
