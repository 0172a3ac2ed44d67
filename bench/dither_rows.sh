# The dithering rows of the bench, sourced by bench/run.sh, which calls each
# function at its place (its tools, peers, inputs, measuring and report):
#  - speed: a 4096 x 4096 photograph-like RGBA PNG to -2 with
#    --dither=floyd-steinberg, against the same with --dither=nearest (the
#    picture mapped without dithering: -c alone refuses its colours), against
#    the libspng decode of the file, and against ImageMagick doing the same
#    job (-colorspace Gray -dither FloydSteinberg -remap the four greys; run.sh
#    brings ImageMagick in with the other peers);
#  - quality: on a 512 x 512 one, the error of each result against the
#    original in linear light after the same Gaussian blur (sigma 1.5).
# BENCH_DITHER_PICTURE=FILE keeps grix's and ImageMagick's results side by
# side as one PNG.

dither_build_tools() {
  # shellcheck disable=SC2046
  "${cc}" -O2 -std=c11 -Wall -Wextra -o "${tools}/dither_tools" "${here}/dither_tools.c" \
    $(pkg-config --cflags --libs spng 2>/dev/null || echo -lspng) -lm
}

dither_make_inputs() {
  "${tools}/dither_tools" photo "${in}/photo4096.png" 4096 4096
  "${tools}/dither_tools" photo "${in}/photo512.png" 512 512
  "${tools}/dither_tools" palette "${in}/greys.png"
}

dither_measure() {
  note "==> dithering: 4096x4096 photograph-like RGBA to mode 2"
  local file="${in}/photo4096.png"
  # "./": an output name without a folder would go beside the input.
  measure "${runs_big}" "pngfloor_photo grix_dither_nearest grix_dither_fs" \
    "${tools}/png_tools" decode "${file}" ::: \
    -p "rm -f grix.pgd" "${grix}" -2 --dither=nearest "${file}" ./grix.pgd ::: \
    -p "rm -f grix.pgd" "${grix}" -2 --dither=floyd-steinberg "${file}" ./grix.pgd
  if [[ -n "${magick}" ]]; then
    measure "${runs_slow}" magick_dither_fs -p "rm -f magick.raw" \
      "${magick}" "${file}" -colorspace Gray -dither FloydSteinberg -remap "${in}/greys.png" -depth 2 gray:magick.raw
  fi
  rm -f grix.pgd magick.raw

  note "==> dithering: quality on 512x512"
  local photo="${in}/photo512.png"
  dither_quality_grix="" dither_quality_magick=""
  "${grix}" -q -2 --dither=floyd-steinberg "${photo}" ./quality.pgd
  # grix-view shows the result, here as a PNG of its four greys.
  "${grix_view}" -o quality_grix.png quality.pgd >/dev/null
  local results=(quality_grix.png)
  if [[ -n "${magick}" ]]; then
    "${magick}" "${photo}" -colorspace Gray -dither FloydSteinberg -remap "${in}/greys.png" quality_magick.png
    results+=(quality_magick.png)
  fi
  local errors
  mapfile -t errors < <("${tools}/dither_tools" quality "${photo}" "${results[@]}")
  dither_quality_grix="${errors[0]:-}"
  dither_quality_magick="${errors[1]:-}"
  if [[ -n "${BENCH_DITHER_PICTURE:-}" ]]; then
    "${tools}/dither_tools" side "${BENCH_DITHER_PICTURE}" "${results[@]}"
  fi
  rm -f quality.pgd quality_grix.png quality_magick.png
}

dither_report() {
  echo " Dithering: 4096x4096 photograph-like RGBA PNG, mode 2"
  fmt_row pngfloor_photo "C floor: libspng decode only"
  fmt_row grix_dither_nearest "grix -2 --dither=nearest"
  fmt_row grix_dither_fs "grix -2 --dither=floyd-steinberg"
  fmt_row magick_dither_fs "ImageMagick -dither FloydSteinberg -remap"
  echo " Dithering quality, 512x512: RMS error in linear light after a Gaussian blur of sigma 1.5"
  printf '  %-44s %12s\n' "grix --dither=floyd-steinberg" "${dither_quality_grix:-not measured}"
  printf '  %-44s %12s\n' "ImageMagick -dither FloydSteinberg" "${dither_quality_magick:-skipped}"
}

dither_ratios() {
  ratio grix_dither_fs grix_dither_nearest "dither 4096x4096: floyd-steinberg / nearest" le 1.5
  ratio grix_dither_fs magick_dither_fs "dither 4096x4096: grix / ImageMagick" ge 1
  if [[ -n "${dither_quality_grix}" && -n "${dither_quality_magick}" ]]; then
    local line
    line="$(awk -v a="${dither_quality_grix}" -v b="${dither_quality_magick}" \
      'BEGIN { printf "  %-52s %7.3f  %-32s %s\n", "dither quality: grix error / ImageMagick error", a / b,
                      "target <= 1", (a <= b) ? "MET" : "NOT MET" }')"
    printf '%s\n' "${line}"
    verdicts+=("${line}")
  else
    printf '  %-52s %s\n' "dither quality: grix error / ImageMagick error" "not measured"
  fi
}
