# Sourced by the scripts that build or test: the settings they share, each
# set here and nowhere else.
#
#   GRIX_JOBS  compile and test jobs at once. Default: the machine's cores,
#              at most 16 and at most one per GiB of memory available, so
#              that a large machine is not asked for more than its memory
#              holds (a C++ test file takes several hundred MiB to compile).
#
# Exported as CMAKE_BUILD_PARALLEL_LEVEL (every `cmake --build` without -j,
# Ninja's own default among them) and CTEST_PARALLEL_LEVEL.

grix_default_jobs() {
  local jobs memory
  jobs=$(nproc 2>/dev/null || echo 2)
  [ "${jobs}" -le 16 ] || jobs=16
  memory=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo 2>/dev/null || true)
  if [ -n "${memory}" ] && [ "${memory}" -lt "${jobs}" ]; then jobs=${memory}; fi
  [ "${jobs}" -ge 1 ] || jobs=1
  echo "${jobs}"
}

GRIX_JOBS=${GRIX_JOBS:-$(grix_default_jobs)}
export GRIX_JOBS
export CMAKE_BUILD_PARALLEL_LEVEL=${GRIX_JOBS}
export CTEST_PARALLEL_LEVEL=${GRIX_JOBS}

# A workflow preset's steps, with the tests run GRIX_JOBS at a time: a
# workflow itself would take the preset's fixed number of jobs.
grix_workflow() {
  local preset=$1
  cmake --preset "${preset}"
  cmake --build --preset "${preset}"
  ctest --preset "${preset}" -j "${GRIX_JOBS}"
}

# The folder of the public test suites as the build folder's configuration
# has it (GRIX_CORPUS_DIR, whose default tests/CMakeLists.txt sets).
grix_corpus_dir() {
  sed -n 's/^GRIX_CORPUS_DIR:PATH=//p' "$1/CMakeCache.txt"
}
