#!/usr/bin/env bash
# Prints each test that the last ctest run in the build folders given
# skipped, with the reason it gave, one line each: "build/default:
# SystemReasons.UnreadableFileIsPermissionDenied: running as root, ...".
# Nothing for a folder without a test log.
#
# With --by-reason, reads such lines on standard input instead and prints
# one line per reason, the most frequent first: "87 tests in build/asan,
# build/default: no bmpsuite corpus at ...". A summary of thousands of tests
# in several builds stays a few lines long that way.
#
# Folder paths in the reasons are written with "/" alone: a Windows build
# joins them with "\" (shared/corpus\bmpsuite), and the same reason from two
# builds must read, and group, as one.
set -euo pipefail

if [ "${1-}" = --by-reason ]; then
  awk '
    {
      # "build: test: reason"; neither a build folder nor a test name holds ": ".
      first = index($0, ": ")
      if (first == 0) next
      build = substr($0, 1, first - 1)
      rest = substr($0, first + 2)
      second = index(rest, ": ")
      if (second == 0) next
      test = substr(rest, 1, second - 1)
      reason = substr(rest, second + 2)
      if (!(reason in tests)) { reasons[++nreasons] = reason; tests[reason] = 0 }
      if (!((reason, test) in seen)) { seen[reason, test] = 1; tests[reason]++ }
      if (!((reason, build) in count)) { builds[reason] = builds[reason] SUBSEP build; count[reason, build] = 0 }
      count[reason, build]++
    }
    END {
      for (i = 1; i <= nreasons; i++) {
        reason = reasons[i]
        n = split(substr(builds[reason], 2), names, SUBSEP)
        # The count of each build only when they differ.
        same = 1
        for (j = 2; j <= n; j++) if (count[reason, names[j]] != count[reason, names[1]]) same = 0
        where = ""
        for (j = 1; j <= n; j++) {
          where = where (j > 1 ? ", " : "") names[j]
          if (!same) where = where " (" count[reason, names[j]] ")"
        }
        # The count first, padded, so that a sort by it is a plain sort.
        printf "%08d\t%d %s in %s: %s\n", 99999999 - tests[reason], tests[reason],
          (tests[reason] == 1 ? "test" : "tests"), where, reason
      }
    }
  ' | LC_ALL=C sort -s -t $'\t' -k1,1 | cut -f2-
  exit 0
fi

for build in "$@"; do
  log=${build}/Testing/Temporary/LastTest.log
  [ -f "${log}" ] || continue
  awk -v build="${build}" '
    # A word with a "/" or a drive letter in it is a path: its "\" become "/".
    function one_style(text,    out, word) {
      out = ""
      while (match(text, /[^ ]+/)) {
        word = substr(text, RSTART, RLENGTH)
        if (word ~ /\\/ && word ~ /(\/|^[A-Za-z]:\\)/) gsub(/\\/, "/", word)
        out = out substr(text, 1, RSTART - 1) word
        text = substr(text, RSTART + RLENGTH)
      }
      return out text
    }
    /^[0-9]+\/[0-9]+ Testing: / { test = $3; next }
    # GoogleTest: "file:line: Skipped", then the reason on the next line.
    /: Skipped$/ { getline reason; sub(/\r$/, "", reason); print build ": " test ": " one_style(reason); next }
    # A CMake script test that skips says so itself.
    /^SKIPPED: / { sub(/^SKIPPED: /, ""); sub(/\r$/, ""); print build ": " test ": " one_style($0) }
  ' "${log}"
done
