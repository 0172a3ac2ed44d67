#!/usr/bin/env bash
# The install test renders both manual pages with man, and skips when man is
# missing. On a fresh CI machine bring man in, so the pages are really checked.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v man >/dev/null 2>&1; then
  if [[ "${CI:-}" == "true" && "$(id -u)" == "0" ]] && command -v apt-get >/dev/null 2>&1; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq man-db groff-base >/dev/null
  else
    echo "man is not installed: the manual pages stay unchecked"
    exit 0
  fi
fi
ctest --test-dir build/default -R '^install\.' --output-on-failure --no-tests=error
