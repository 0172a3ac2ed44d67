#!/usr/bin/env bash
# Prints each test that the last ctest run in the build folders given
# skipped, with the reason it gave, one line each: "build/default:
# SystemReasons.UnreadableFileIsPermissionDenied: running as root, ...".
# Nothing for a folder without a test log.
set -euo pipefail
for build in "$@"; do
  log=${build}/Testing/Temporary/LastTest.log
  [ -f "${log}" ] || continue
  awk -v build="${build}" '
    /^[0-9]+\/[0-9]+ Testing: / { test = $3; next }
    # GoogleTest: "file:line: Skipped", then the reason on the next line.
    /: Skipped$/ { getline reason; print build ": " test ": " reason; next }
    # A CMake script test that skips says so itself.
    /^SKIPPED: / { sub(/^SKIPPED: /, ""); print build ": " test ": " $0 }
  ' "${log}"
done
