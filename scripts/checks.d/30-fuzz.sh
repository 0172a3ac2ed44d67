#!/usr/bin/env bash
# Bounded fuzz runs under the sanitizers: the conversion, then grix-view's
# decoders, then the reader of settings files, then the Aseprite reader,
# then the GIF reader (when the build has giflib). Any crash, leak,
# hang, out-of-memory or sanitizer report fails it; the input that did it is
# kept in build/fuzz/artifacts/ (make it a file of fuzz/regressions/).
#   GRIX_FUZZ_SECONDS  length of the conversion's run (default 90)
#   GRIX_VIEW_FUZZ_SECONDS  length of grix-view's run (default 30)
#   GRIX_SETTINGS_FUZZ_SECONDS  length of the settings reader's run (default 20)
#   GRIX_ASEPRITE_FUZZ_SECONDS  length of the Aseprite reader's run (default 20)
#   GRIX_GIF_FUZZ_SECONDS  length of the GIF reader's run (default 20)
#   GRIX_FUZZ_JOBS     parallel workers (default 1)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/ensure_clang.sh
source scripts/settings.sh
ensure_clang

seconds="${GRIX_FUZZ_SECONDS:-90}"
jobs="${GRIX_FUZZ_JOBS:-1}"

cmake --preset asan >/dev/null
targets=(grix_convert_fuzzer grix_view_fuzzer grix_settings_fuzzer grix_aseprite_fuzzer)
# A build without giflib leaves the GIF reader, and so its target, out.
if grep -q '^build grix_gif_fuzzer:' build/asan/build.ninja; then
  targets+=(grix_gif_fuzzer)
fi
cmake --build --preset asan --target "${targets[@]}" grix

work="build/fuzz"
mkdir -p "${work}/corpus" "${work}/artifacts"
# The conversion reads every format, animations too: the GIF reader's
# seeds and the editor's test sprites seed it as well.
seeds=(fuzz/seeds fuzz/regressions fuzz/gif-seeds)
corpus="$(grix_corpus_dir build/asan)"
for dir in "${corpus}/bmpsuite/g" "${corpus}/bmpsuite/q" "${corpus}/bmpsuite/b" \
  "${corpus}/pngsuite" "${corpus}/aseprite" examples tests/fixtures; do
  if [ -d "${dir}" ]; then seeds+=("${dir}"); fi
done

# The sanitizers' settings are compiled into the targets
# (cmake/sanitizer_options.cpp).
flags=(
  -timeout=20
  -rss_limit_mb=2560
  -max_len=16384
  -print_final_stats=1
  -artifact_prefix="${work}/artifacts/"
)
if [ "${jobs}" -gt 1 ]; then
  flags+=(-fork="${jobs}" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
fi
run_fuzzer() {
  local target="$1"
  shift
  # The first folder gathers what the run finds; the seeds are only read.
  if ! "build/asan/${target}" "$@"; then
    echo "error: ${target} found a fault; its input is in ${work}/artifacts/" >&2
    ls -l "${work}/artifacts/" >&2 || true
    exit 1
  fi
}
run_fuzzer grix_convert_fuzzer "${flags[@]}" -max_total_time="${seconds}" -dict=fuzz/bmp.dict "${work}/corpus" "${seeds[@]}"

# grix-view's seeds are grix's own outputs of the example, behind the two
# bytes the target reads first: the input kind and the sprite width.
view_seeds="${work}/view-seeds"
rm -rf "${view_seeds}"
mkdir -p "${view_seeds}" "${work}/view-corpus"
picture="${view_seeds}/sprite.bmp"
cp examples/sprite.bmp "${picture}"
kind_pgd=1 kind_pid=2 kind_psp=3 kind_source=4
seed() {  # seed KIND WIDTH_BYTE FILE
  count=$((count + 1))
  printf "\\$(printf '%03o' "$1")\\$(printf '%03o' "$2")" > "${view_seeds}/seed-${count}"
  cat "$3" >> "${view_seeds}/seed-${count}"
}
count=0
for option in -1 -2 -m; do
  build/asan/grix "${option}" "${picture}" 2>/dev/null
  seed "${kind_pgd}" 0 "${view_seeds}/sprite.pgd"
  build/asan/grix "${option}" -h "${picture}" 2>/dev/null
  seed "${kind_source}" 0 "${view_seeds}/sprite.c"
done
build/asan/grix -s "${picture}" 2>/dev/null
seed "${kind_psp}" 2 "${view_seeds}/sprite.psp"  # width byte 2: 16 pixels
# The C text of a sheet, its frames in cells: 8 x 8 sprites and .pgd files.
build/asan/grix -s -h --sheet=8x8 --skip-empty "${picture}" 2>/dev/null
seed "${kind_source}" 1 "${view_seeds}/sprite.c"  # width byte 1: 8 pixels
build/asan/grix -m -d --sheet=8x8 "${picture}" 2>/dev/null
seed "${kind_source}" 0 "${view_seeds}/sprite.c"
head -c 256 /dev/zero > "${view_seeds}/blank.pid"
seed "${kind_pid}" 0 "${view_seeds}/blank.pid"
rm -f "${view_seeds}"/sprite.* "${view_seeds}/blank.pid"
run_fuzzer grix_view_fuzzer "${flags[@]}" -max_total_time="${GRIX_VIEW_FUZZ_SECONDS:-30}" \
  "${work}/view-corpus" "${view_seeds}"

# The settings reader starts from a few files of the pages' kind and of faults.
mkdir -p "${work}/settings-corpus"
run_fuzzer grix_settings_fuzzer "${flags[@]}" -max_total_time="${GRIX_SETTINGS_FUZZ_SECONDS:-20}" \
  "${work}/settings-corpus" fuzz/settings-seeds

# The Aseprite reader starts from the corpus's sprites, where it lies.
mkdir -p "${work}/aseprite-corpus"
aseprite_seeds=()
if [ -d "${corpus}/aseprite" ]; then aseprite_seeds+=("${corpus}/aseprite"); fi
run_fuzzer grix_aseprite_fuzzer "${flags[@]}" -max_total_time="${GRIX_ASEPRITE_FUZZ_SECONDS:-20}" \
  "${work}/aseprite-corpus" "${aseprite_seeds[@]}"

# The GIF reader starts from its seeds: small GIFs of its cases.
if [[ " ${targets[*]} " == *" grix_gif_fuzzer "* ]]; then
  mkdir -p "${work}/gif-corpus"
  run_fuzzer grix_gif_fuzzer "${flags[@]}" -max_total_time="${GRIX_GIF_FUZZ_SECONDS:-20}" \
    "${work}/gif-corpus" fuzz/gif-seeds
else
  echo "==> the GIF reader's fuzz run is skipped: this build has no giflib (apt-get install libgif-dev)"
fi
