#!/usr/bin/env bash
# A bounded fuzz run of the conversion under the sanitizers. Any crash, leak,
# hang, out-of-memory or sanitizer report fails it; the input that did it is
# kept in build/fuzz/artifacts/ (make it a file of fuzz/regressions/).
#   GRIX_FUZZ_SECONDS  length of the run (default 90)
#   GRIX_FUZZ_JOBS     parallel workers (default 1)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure_clang.sh
ensure_clang

seconds="${GRIX_FUZZ_SECONDS:-90}"
jobs="${GRIX_FUZZ_JOBS:-1}"

cmake --preset asan >/dev/null
cmake --build --preset asan --target grix_convert_fuzzer

work="build/fuzz"
mkdir -p "${work}/corpus" "${work}/artifacts"
seeds=(fuzz/seeds fuzz/regressions)
for dir in ../shared/corpus/bmpsuite/g ../shared/corpus/bmpsuite/q ../shared/corpus/bmpsuite/b examples tests/fixtures; do
  if [ -d "${dir}" ]; then seeds+=("${dir}"); fi
done

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
flags=(
  -max_total_time="${seconds}"
  -timeout=20
  -rss_limit_mb=2560
  -max_len=16384
  -dict=fuzz/bmp.dict
  -print_final_stats=1
  -artifact_prefix="${work}/artifacts/"
)
if [ "${jobs}" -gt 1 ]; then
  flags+=(-fork="${jobs}" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
fi
# The first folder gathers what the run finds; the seeds are only read.
if ! build/asan/grix_convert_fuzzer "${flags[@]}" "${work}/corpus" "${seeds[@]}"; then
  echo "error: the fuzzer found a fault; its input is in ${work}/artifacts/" >&2
  ls -l "${work}/artifacts/" >&2 || true
  exit 1
fi
