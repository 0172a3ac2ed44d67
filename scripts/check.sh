#!/usr/bin/env bash
# Builds and runs every test suite: the plain one first, then each extra
# suite in scripts/checks.d/ in name order. Stops at the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset default

shopt -s nullglob
for check in scripts/checks.d/*.sh; do
  echo "==> ${check}"
  bash "${check}"
done
