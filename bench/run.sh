#!/usr/bin/env bash
# Whole-process benchmark of grix against its peers and against floor
# programs of the bench's own, on inputs it makes in a temporary folder.
#
#   bash bench/run.sh            full run (about 6 minutes)
#   bash bench/run.sh --quick    fewer repetitions, no micro-benchmarks
#
# Environment: BENCH_BUILD_DIR (default build/bench), BENCH_TMP (parent of the
# temporary folder, default $TMPDIR or /tmp), BENCH_REPORT (also write the
# report to this file), CC (the C compiler for the bench's helpers, default cc),
# BENCH_ONLY (a list of the sections to run, of start-up, icons, bmp, png,
# source, dither and animation; default all of them: the others' rows are
# reported as skipped).
# Every figure is the median of several runs with the page cache warm, and the
# largest peak resident set size of those runs. Peers that are missing are
# skipped with a note; grix and the floors are always measured.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "${here}/.." && pwd)"
source "${root}/scripts/settings.sh"
quick=0
micro=1
for arg in "$@"; do
  case "${arg}" in
    --quick) quick=1; micro=0 ;;
    --no-micro) micro=0 ;;
    *) echo "usage: bash bench/run.sh [--quick] [--no-micro]" >&2; exit 2 ;;
  esac
done

if [[ ${quick} -eq 1 ]]; then
  runs_small=51; runs_big=3; runs_slow=1; icon_runs=3; im_icon_sample=50
else
  runs_small=301; runs_big=9; runs_slow=3; icon_runs=5; im_icon_sample=200
fi
icon_count=10000

build_dir="${BENCH_BUILD_DIR:-${root}/build/bench}"
cc="${CC:-cc}"

note() { printf '%s\n' "$*" >&2; }
# only SECTION: whether BENCH_ONLY leaves that section in.
only() { [[ -z "${BENCH_ONLY:-}" || " ${BENCH_ONLY//,/ } " == *" $1 "* ]]; }
# The dithering rows and the animation rows, sections of their own.
source "${here}/dither_rows.sh"
source "${here}/animation_rows.sh"

# ---- Build -----------------------------------------------------------------
note "==> building grix (Release) in ${build_dir}"
targets=(--target grix --target grix-view)
[[ ${micro} -eq 1 ]] && targets+=(--target grix_microbench)
generator=()
if [[ ! -f "${build_dir}/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S "${root}" -B "${build_dir}" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DGRIX_BUILD_BENCHMARKS=$([[ ${micro} -eq 1 ]] && echo ON || echo OFF) \
  >/dev/null
cmake --build "${build_dir}" "${targets[@]}" >/dev/null
grix="${build_dir}/grix"
grix_view="${build_dir}/grix-view"

work="$(mktemp -d "${BENCH_TMP:-${TMPDIR:-/tmp}}/grix-bench.XXXXXX")"
trap 'rm -rf "${work}"' EXIT
tools="${work}/tools"
mkdir -p "${tools}"
for tool in timeit make_inputs floor_pack floor_icons; do
  "${cc}" -O2 -std=c11 -Wall -Wextra -o "${tools}/${tool}" "${here}/${tool}.c"
done
timeit="${tools}/timeit"
# The PNG helper links libspng: it makes the PNG inputs and is the floor
# that only decodes them.
# shellcheck disable=SC2046
"${cc}" -O2 -std=c11 -Wall -Wextra -o "${tools}/png_tools" "${here}/png_tools.c" \
  $(pkg-config --cflags --libs spng 2>/dev/null || echo -lspng)
only dither && dither_build_tools
only animation && animation_build_tools

load_before="$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown)"

# ---- Inputs ----------------------------------------------------------------
note "==> making inputs in ${work}"
# grix takes an argument that begins with "/" for options, so every name that
# it is given is relative to the work folder.
cd "${work}"
in="in"
mkdir -p "${in}/icons" "${in}/one" "${in}/im_icons"
if only bmp || only source; then
  "${tools}/make_inputs" bmp "${in}/p1024.bmp" 1024 1024 8
  "${tools}/make_inputs" bmp "${in}/p4096.bmp" 4096 4096 8
  "${tools}/make_inputs" bmp "${in}/p8192.bmp" 8192 8192 8
  "${tools}/make_inputs" bmp "${in}/q4096.bmp" 4096 4096 4
fi
if only start-up || only icons; then
  "${tools}/make_inputs" icons "${in}/icons" "${icon_count}"
  cp "${in}/icons/icon00000.bmp" "${in}/one/icon.bmp"
fi
if only png; then
  "${tools}/png_tools" indexed "${in}/n8192.png" 8192 8192
  "${tools}/png_tools" indexed2 "${in}/b8192.png" 8192 8192
  "${tools}/png_tools" rgba "${in}/c4096.png" 4096 4096
fi
# A game's settings file of 200 lines beside the icon: the four kinds of
# line of a game's art (sprites in C source, a sheet, a dithered title,
# icons), 50 times over for as many levels, the last line the icon's own,
# so that every line is read and matched.
for ((i = 0; i < 50; ++i)); do
  printf 'level%02d/*.png   -s -h --header\nhero%02d*.png   --sheet=16x16 --skip-empty\n' "${i}" "${i}"
  printf 'title%02d.png   -m --dither=floyd-steinberg   # screen %d\n' "${i}" "${i}"
  if ((i < 49)); then printf 'icons%02d/*.png   -i\n' "${i}"; fi
done > "${in}/one/assets.grix"
echo "icon.bmp   -i" >> "${in}/one/assets.grix"
# The 16 MiB binary that the C-source writer formats: the 2-bit .pgd of the
# 8192 x 8192 picture (16 MiB of data behind its 20-byte header).
if only source; then "${tools}/floor_pack" "${in}/p8192.bmp" "${in}/blob.pgd"; fi
only dither && dither_make_inputs
only animation && animation_make_inputs

# ---- Peers -----------------------------------------------------------------
# Debian's Pillow and ImageMagick are the peers; brought in when missing and
# apt is there, left out with a note otherwise.
peers_missing=()
/usr/bin/python3 -c 'import PIL' 2>/dev/null || peers_missing+=(python3-pil)
[[ -x /usr/bin/convert ]] || peers_missing+=(imagemagick)
if [[ ${#peers_missing[@]} -gt 0 ]] && command -v apt-get >/dev/null; then
  as_root=()
  [[ "$(id -u)" == 0 ]] || as_root=(sudo -n)
  note "==> installing the peers: ${peers_missing[*]}"
  { "${as_root[@]}" apt-get update -qq &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${peers_missing[@]}"; } >/dev/null 2>&1 || note "   could not install them: those rows are skipped"
fi
notes=()
magick=""
# Debian's own binary first: a convert earlier on PATH may be a wrapper that
# forwards to it, and would add its own start-up to every call.
for candidate in /usr/bin/convert "$(command -v convert || true)"; do
  [[ -n "${candidate}" && -x "${candidate}" ]] || continue
  if "${candidate}" -version 2>/dev/null | grep -q '^Version: ImageMagick'; then
    magick="${candidate}"
    break
  fi
done
if [[ -n "${magick}" ]]; then
  # Debian's default policy refuses the large pictures; this one only raises limits.
  mkdir -p "${work}/magick"
  cat >"${work}/magick/policy.xml" <<'EOF'
<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="4GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
EOF
  export MAGICK_CONFIGURE_PATH="${work}/magick"
fi

pillow=""
for candidate in "$(command -v python3 || true)" /usr/bin/python3; do
  [[ -n "${candidate}" && -x "${candidate}" ]] || continue
  if "${candidate}" -c 'import PIL' 2>/dev/null; then
    pillow="${candidate}"
    break
  fi
done
cat >"${tools}/pillow_pack.py" <<'EOF'
import sys
from PIL import Image
image = Image.open(sys.argv[1])
lut = [v if v < 4 else 0 for v in range(256)]
with open(sys.argv[2], "wb") as out:
    out.write(image.point(lut).tobytes("raw", "P;2"))
EOF
# -c's job: the distinct opaque colours ranked by luminance to the four
# levels, transparent below alpha 128, then mode 3's two planes.
cat >"${tools}/pillow_colours.py" <<'EOF'
import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert("RGBA")
opaque = image.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
rgb = image.convert("RGB")
colours = sorted({c for n, c in rgb.getcolors(5)}, key=lambda c: -(2126 * c[0] + 7152 * c[1] + 722 * c[2]))
palette = Image.new("P", (1, 1))
palette.putpalette([v for c in colours for v in c])
levels = rgb.quantize(palette=palette, dither=Image.Dither.NONE)
levels = Image.composite(levels, Image.new("P", levels.size, 0), opaque)
with open(sys.argv[2], "wb") as out:
    out.write(levels.tobytes("raw", "P;2"))
    out.write(opaque.convert("1").tobytes())
EOF

xxd_bin="$(command -v xxd || true)"

# ---- Measuring -------------------------------------------------------------
declare -A secs rss
report_lines=()

# measure RUNS "KEY..." COMMANDS...: runs the commands (timeit's form,
# separated by :::) taking turns, and stores each one's median and RSS under
# its key. A failed command leaves its key empty.
measure() {
  local runs="$1" keys="$2"
  shift 2
  local result key line
  local -a lines
  if ! result="$("${timeit}" -n "${runs}" -- "$@")"; then
    note "   ${keys}: FAILED"
    for key in ${keys}; do secs[${key}]=""; done
    return 0
  fi
  mapfile -t lines <<<"${result}"
  local k=0
  for key in ${keys}; do
    line="${lines[${k}]}"
    secs[${key}]="${line% *}"
    rss[${key}]="${line#* }"
    note "   ${key}: ${secs[${key}]} s, $((rss[${key}] / 1024)) MiB"
    k=$((k + 1))
  done
}

clean_icons="find ${in}/icons -name '*.pid' -delete"

if only start-up; then
  note "==> start-up"
  # Every output is removed before each run, untimed: truncating an existing
  # file makes ext4 write it out at close, and the next run then waits for the
  # disk. The one-icon run over its old output shows that cost apart.
  clean_one="rm -f ${in}/one/icon.pid"
  measure "${runs_small}" "true grix_one grix_one_over grix_one_settings" \
    -p "${clean_one}" /bin/true ::: \
    -p "${clean_one}" "${grix}" -i "${in}/one/icon.bmp" ::: \
    "${grix}" -i "${in}/one/icon.bmp" ::: \
    -p "${clean_one}" "${grix}" --settings="${in}/one/assets.grix" "${in}/one/icon.bmp"
fi

if only icons; then
  note "==> ${icon_count} icons in one folder"
  measure "${icon_runs}" "cat_icons floor_icons grix_icons" \
    bash -c 'cat "$1"/*.bmp' _ "${in}/icons" ::: \
    -p "${clean_icons}" "${tools}/floor_icons" "${in}/icons" ::: \
    -p "${clean_icons}" "${grix}" -i "${in}/icons/*.bmp"
  if [[ -n "${magick}" ]]; then
    # The loop runs over a sample of the icons; its time is scaled to all of them.
    for ((i = 0; i < im_icon_sample; ++i)); do
      cp "${in}/icons/$(printf 'icon%05d.bmp' "${i}")" "${in}/im_icons/"
    done
    measure "${runs_slow}" magick_icons_sample bash -c \
      'for f in "$2"/*.bmp; do "$1" "$f" -evaluate add 16.6667% -depth 2 "gray:${f%.bmp}.gray"; done' \
      _ "${magick}" "${in}/im_icons"
    if [[ -n "${secs[magick_icons_sample]}" ]]; then
      secs[magick_icons]="$(awk -v t="${secs[magick_icons_sample]}" -v n="${im_icon_sample}" \
        -v all="${icon_count}" 'BEGIN { printf "%.6f", t * all / n }')"
      rss[magick_icons]="${rss[magick_icons_sample]}"
    fi
  fi
fi

if only bmp; then
  for picture in p1024 p4096 p8192 q4096; do
    note "==> ${picture}: 2-bit plane"
    file="${in}/${picture}.bmp"
    keys="cat_${picture} grix_${picture}"
    commands=(cat "${file}" ::: -p "rm -f grix.pgd" "${grix}" -2 "${file}" grix.pgd)
    # The floor reads 8-bit pictures only.
    if [[ ${picture} == p* ]]; then
      keys+=" floor_${picture}"
      commands+=(::: -p "rm -f floor.pgd" "${tools}/floor_pack" "${file}" floor.pgd)
    fi
    if [[ -n "${pillow}" ]]; then
      keys+=" pillow_${picture}"
      commands+=(::: -p "rm -f pillow.raw" "${pillow}" "${tools}/pillow_pack.py" "${file}" pillow.raw)
    fi
    measure "${runs_big}" "${keys}" "${commands[@]}"
    if [[ -n "${magick}" ]]; then
      measure "${runs_slow}" "magick_${picture}" -p "rm -f magick.raw" \
        "${magick}" "${file}" -evaluate add 16.6667% -depth 2 gray:magick.raw
    fi
    # The peers must have done the same work: grix's plane behind its header.
    if [[ -f grix.pgd ]]; then
      tail -c +21 grix.pgd >grix.raw
      for peer in pillow magick; do
        if [[ -f "${peer}.raw" ]] && ! cmp -s grix.raw "${peer}.raw"; then
          notes+=("${picture}: ${peer}'s bytes differ from grix's 2-bit plane")
        fi
      done
    fi
    rm -f ./*.raw ./*.pgd
  done
fi

if only png; then
  note "==> PNG: 8192x8192 2-bit and 8-bit indexed to mode 2, 4096x4096 RGBA with -c to mode 3"
  # The floor decodes the 2-bit file to its packed rows, the very bits of the
  # 2-bit plane: what is left for grix is to write them.
  measure "${runs_big}" "pngfloor_b8192 grix_b8192" \
    "${tools}/png_tools" decode "${in}/b8192.png" ::: -p "rm -f grix.pgd" "${grix}" -2 "${in}/b8192.png" grix.pgd
  rm -f ./*.pgd
  keys="pngfloor_n8192 grix_n8192"
  commands=("${tools}/png_tools" decode "${in}/n8192.png" ::: -p "rm -f grix.pgd" "${grix}" -2 "${in}/n8192.png" grix.pgd)
  if [[ -n "${pillow}" ]]; then
    keys+=" pillow_n8192"
    commands+=(::: -p "rm -f pillow.raw" "${pillow}" "${tools}/pillow_pack.py" "${in}/n8192.png" pillow.raw)
  fi
  measure "${runs_big}" "${keys}" "${commands[@]}"
  if [[ -f grix.pgd && -f pillow.raw ]]; then
    tail -c +21 grix.pgd >grix.raw
    cmp -s grix.raw pillow.raw || notes+=("n8192.png: Pillow's bytes differ from grix's 2-bit plane")
  fi
  rm -f ./*.raw ./*.pgd
  keys="pngfloor_c4096 grix_c4096"
  commands=("${tools}/png_tools" decode "${in}/c4096.png" ::: -p "rm -f grix.pgd" "${grix}" -m -c "${in}/c4096.png" grix.pgd)
  if [[ -n "${pillow}" ]]; then
    keys+=" pillow_c4096"
    commands+=(::: -p "rm -f pillow.raw" "${pillow}" "${tools}/pillow_colours.py" "${in}/c4096.png" pillow.raw)
  fi
  measure "${runs_big}" "${keys}" "${commands[@]}"
  rm -f ./*.raw ./*.pgd
fi

if only source; then
  note "==> C source of a 16 MiB output"
  cp "${in}/p8192.bmp" sheet.bmp
  keys="grix_hex grix_dec"
  commands=(-p "rm -f sheet.c" "${grix}" -2 -h sheet.bmp ::: -p "rm -f sheet.c" "${grix}" -2 -d sheet.bmp)
  if [[ -n "${xxd_bin}" ]]; then
    keys+=" xxd"
    commands+=(::: -p "rm -f xxd.c" -o xxd.c "${xxd_bin}" -i "${in}/blob.pgd")
  fi
  measure "${runs_big}" "${keys}" "${commands[@]}"
  rm -f sheet.c xxd.c sheet.bmp
fi

only dither && dither_measure
only animation && animation_measure

# ---- Report ----------------------------------------------------------------
fmt_row() {  # KEY LABEL
  local key="$1" label="$2"
  if [[ -z "${secs[${key}]+set}" ]]; then
    printf '  %-44s %12s\n' "${label}" "skipped"
    return
  fi
  if [[ -z "${secs[${key}]}" ]]; then
    printf '  %-44s %12s\n' "${label}" "FAILED"
    return
  fi
  awk -v t="${secs[${key}]}" -v r="${rss[${key}]}" -v l="${label}" \
    'BEGIN { if (t < 0.1) printf "  %-44s %9.3f ms %9.1f MiB\n", l, t * 1000, r / 1024;
             else         printf "  %-44s %9.3f s  %9.1f MiB\n", l, t, r / 1024 }'
}

verdicts=()
# ratio NUM DEN LABEL OP LIMIT: grix/peer against a target ("le" at most, "ge" at least the speed-up).
ratio() {
  local num="$1" den="$2" label="$3" op="$4" limit="$5"
  if [[ -z "${secs[${num}]:-}" || -z "${secs[${den}]:-}" ]]; then
    printf '  %-52s %s\n' "${label}" "not measured"
    return
  fi
  local line
  line="$(awk -v a="${secs[${num}]}" -v b="${secs[${den}]}" -v l="${label}" -v op="${op}" -v lim="${limit}" '
    BEGIN {
      r = a / b
      if (op == "info") { printf "  %-52s %7.3f  (%6.1fx faster)\n", l, r, 1 / r; exit }
      if (op == "le") { ok = r <= lim; target = sprintf("target <= %g", lim) }
      else            { ok = (1 / r) >= lim; target = sprintf("target >= %gx faster", lim) }
      printf "  %-52s %7.3f  (%6.1fx faster)  %-22s %s\n", l, r, 1 / r, target, ok ? "MET" : "NOT MET"
    }')"
  printf '%s\n' "${line}"
  verdicts+=("${line}")
}

rss_limit() {  # KEY LABEL LIMIT_MIB
  local key="$1" label="$2" limit="$3"
  [[ -n "${secs[${key}]:-}" ]] || return 0
  awk -v r="${rss[${key}]}" -v l="${label}" -v lim="${limit}" \
    'BEGIN { printf "  %-52s %7.1f MiB %26s %s\n", l, r / 1024, sprintf("target <= %g MiB", lim), (r / 1024 <= lim) ? "MET" : "NOT MET" }'
}

report() {
  echo "grix bench, $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "machine: $(nproc) CPUs, $(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1), $(free -h | awk '/^Mem:/ { print $2 }') memory, $(uname -sr)"
  echo "grix: $(git -C "${root}" rev-parse --short HEAD 2>/dev/null || echo unknown), Release build; runs: ${runs_small} start-up, ${icon_runs} icon folder, ${runs_big} picture, ${runs_slow} ImageMagick"
  echo "load average (1, 5, 15 min): ${load_before} before, $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo unknown) after"
  [[ -n "${magick}" ]] && echo "ImageMagick: $("${magick}" -version | head -1 | sed 's/^Version: //')" || echo "ImageMagick: missing, skipped"
  [[ -n "${pillow}" ]] && echo "Pillow: $("${pillow}" -c 'import PIL; print(PIL.__version__)') under ${pillow}" || echo "Pillow: missing, skipped"
  [[ -n "${xxd_bin}" ]] || echo "xxd: missing, skipped"
  echo
  echo "Medians of whole-process runs (max RSS beside each):"
  echo " start-up"
  fmt_row true "/bin/true"
  fmt_row grix_one "grix -i icon.bmp (one 32x32 icon)"
  fmt_row grix_one_over "the same over an existing icon.pid"
  fmt_row grix_one_settings "the same, -i from a settings file of 200 lines"
  echo " ${icon_count} 32x32 8-bit icons in one folder"
  fmt_row cat_icons "cat of all icons (read floor)"
  fmt_row floor_icons "C floor: read each, write 256 bytes beside"
  fmt_row grix_icons "grix -i \"icons/*.bmp\""
  fmt_row magick_icons "ImageMagick loop (${im_icon_sample} sampled, scaled)"
  for picture in p1024 p4096 p8192 q4096; do
    case "${picture}" in
      p1024) title="1024x1024 8-bit" ;;
      p4096) title="4096x4096 8-bit" ;;
      p8192) title="8192x8192 8-bit" ;;
      q4096) title="4096x4096 4-bit" ;;
    esac
    echo " ${title}, 2-bit plane (mode 2)"
    fmt_row "cat_${picture}" "cat (read floor)"
    fmt_row "floor_${picture}" "C floor with grix's buffers"
    fmt_row "grix_${picture}" "grix -2"
    fmt_row "pillow_${picture}" "Pillow point + tobytes P;2"
    fmt_row "magick_${picture}" "ImageMagick convert ... -depth 2 gray:"
  done
  echo " PNG: 8192x8192 2-bit indexed, 2-bit plane (mode 2)"
  fmt_row pngfloor_b8192 "C floor: libspng decode to packed rows"
  fmt_row grix_b8192 "grix -2"
  echo " PNG: 8192x8192 8-bit indexed, 2-bit plane (mode 2)"
  fmt_row pngfloor_n8192 "C floor: libspng decode only"
  fmt_row grix_n8192 "grix -2"
  fmt_row pillow_n8192 "Pillow point + tobytes P;2"
  echo " PNG: 4096x4096 RGBA of four colours, -c to mode 3"
  fmt_row pngfloor_c4096 "C floor: libspng decode only"
  fmt_row grix_c4096 "grix -m -c"
  fmt_row pillow_c4096 "Pillow rank, quantize, two planes"
  echo " C source of the 16 MiB + 20 byte .pgd of 8192x8192"
  fmt_row grix_hex "grix -2 -h (convert and format, hex)"
  fmt_row grix_dec "grix -2 -d (convert and format, decimal)"
  fmt_row xxd "xxd -i of the .pgd (format only)"
  if only dither; then dither_report; fi
  animation_report
  echo
  echo "Ratios grix / peer (below 1 is faster than the peer), against the goals:"
  # The outputs: 16 MiB and 20 bytes for 8192x8192 in mode 2, 6 MiB and 20
  # bytes for 4096x4096 in mode 3.
  ratio grix_b8192 pngfloor_b8192 "PNG 8192x8192 2-bit mode 2: grix / decode floor" le 1.2
  rss_limit grix_b8192 "PNG 8192x8192 2-bit mode 2: grix peak RSS" $((16 + 8))
  ratio grix_c4096 pngfloor_c4096 "PNG 4096x4096 RGBA -c: grix / decode floor" le 1.1
  rss_limit grix_c4096 "PNG 4096x4096 RGBA -c: grix peak RSS" $((6 + 24))
  ratio grix_p8192 pillow_p8192 "BMP 8192x8192 mode 2: grix / Pillow" ge 2.5
  rss_limit grix_p8192 "BMP 8192x8192 mode 2: grix peak RSS" $((16 + 8))
  ratio grix_one true "start-up: one icon / /bin/true" le 2
  ratio grix_one_settings grix_one "one icon: with a 200-line settings file / without" le 1.1
  ratio grix_icons floor_icons "icon folder: grix / C floor" le 1.5
  ratio grix_hex xxd "C source hex, 16 MiB: grix / xxd -i" ge 5
  ratio grix_icons magick_icons "icon folder: grix / ImageMagick loop" ge 50
  ratio grix_p8192 magick_p8192 "8192x8192 mode 2: grix / ImageMagick" ge 10
  if only dither; then dither_ratios; fi
  animation_ratios
  echo " for information:"
  ratio grix_n8192 pngfloor_n8192 "PNG 8192x8192 8-bit mode 2: grix / decode floor" info 0
  ratio grix_n8192 pillow_n8192 "PNG 8192x8192 8-bit mode 2: grix / Pillow" info 0
  ratio grix_c4096 pillow_c4096 "PNG 4096x4096 RGBA -c: grix / Pillow" info 0
  ratio grix_one_over true "one icon over its old .pid / /bin/true" info 0
  ratio grix_p8192 floor_p8192 "8192x8192 mode 2: grix / C floor" info 0
  ratio grix_p4096 pillow_p4096 "4096x4096 8-bit: grix / Pillow" info 0
  ratio grix_q4096 pillow_q4096 "4096x4096 4-bit: grix / Pillow" info 0
  ratio grix_p1024 pillow_p1024 "1024x1024 8-bit: grix / Pillow" info 0
  if [[ ${#notes[@]} -gt 0 ]]; then
    echo
    echo "Notes:"
    printf '  %s\n' "${notes[@]}"
  fi
}

output="$(report)"
printf '%s\n' "${output}"
[[ -n "${BENCH_REPORT:-}" ]] && printf '%s\n' "${output}" >"${BENCH_REPORT}"

if [[ ${micro} -eq 1 ]]; then
  echo
  echo "Micro-benchmarks (pixels per second as items_per_second):"
  "${build_dir}/grix_microbench" --benchmark_min_time=0.2 2>/dev/null | sed -n '/^Benchmark/,$p' |
    tee -a "${BENCH_REPORT:-/dev/null}"
fi
