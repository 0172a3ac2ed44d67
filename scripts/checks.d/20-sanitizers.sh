#!/usr/bin/env bash
# The whole test suite, unit and end-to-end, built with AddressSanitizer and
# UndefinedBehaviorSanitizer. Leak checking is on; any report ends the test
# process with an error, so it fails the run (the settings are compiled into
# the programs: cmake/sanitizer_options.cpp).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure_clang.sh
source scripts/settings.sh
ensure_clang

# LeakSanitizer stops the process to scan it; where that is not allowed it
# would quietly check nothing, so prove first that a leak is caught here.
probe="$(mktemp -d)"
trap 'rm -rf "${probe}"' EXIT
printf '#include <cstdlib>\nvoid* volatile kept;\nint main() { kept = std::malloc(64); kept = nullptr; return 0; }\n' \
  >"${probe}/leak.cpp"
clang++ -fsanitize=address -g "${probe}/leak.cpp" -o "${probe}/leak"
if "${probe}/leak" 2>"${probe}/leak.log"; then
  echo "error: LeakSanitizer does not work in this environment" >&2
  exit 1
fi
grep -q "detected memory leaks" "${probe}/leak.log" ||
  { cat "${probe}/leak.log" >&2; echo "error: LeakSanitizer did not report the probe's leak" >&2; exit 1; }

grix_workflow asan
