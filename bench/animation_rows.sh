# The animation rows of the bench, sourced by bench/run.sh, which calls each
# function at its place (its tools, inputs, measuring and report): a 64-frame
# 256 x 256 indexed animation, as a GIF and as an Aseprite file of the same
# frames (both made by bench/make_animations.c), converted to sprite frames
# with `grix -s`, by index and with -c, each against the floor that only
# decodes the file: giflib's decode of every frame (bench/floor_gif.c) and
# zlib's inflate of every cel (bench/floor_aseprite.c).
# The memory goal is three canvases and the output over what the process
# takes to convert a picture at all: that base is grix -s on a one-frame
# 8 x 8 GIF, the same libraries loaded.

animation_frames=64
animation_side=256

animation_build_tools() {
  animation_tools=1
  local tool
  for tool in make_animations floor_gif floor_aseprite; do
    if ! "${cc}" -O2 -std=c11 -Wall -Wextra -o "${tools}/${tool}" "${here}/${tool}.c" -lgif -lz; then
      note "   ${tool} does not build (giflib's libgif-dev and zlib are needed): the animation rows are skipped"
      animation_tools=0
      return 0
    fi
  done
}

animation_make_inputs() {
  [[ ${animation_tools} -eq 1 ]] || return 0
  mkdir -p "${in}/anim"
  "${tools}/make_animations" gif "${in}/anim/anim.gif" "${animation_frames}" "${animation_side}" "${animation_side}"
  "${tools}/make_animations" aseprite "${in}/anim/anim.aseprite" "${animation_frames}" "${animation_side}" \
    "${animation_side}"
  "${tools}/make_animations" gif "${in}/anim/base.gif" 1 8 8
}

animation_measure() {
  [[ ${animation_tools} -eq 1 ]] || return 0
  # Every run writes its 64 frames and their list into a folder of its own,
  # removed before the next, so that each run creates its files anew.
  local gif="${in}/anim/anim.gif" ase="${in}/anim/anim.aseprite" out="anim_out"
  local clean="rm -rf ${out}"
  note "==> animation: ${animation_frames} frames of ${animation_side}x${animation_side} by index, GIF"
  measure "${runs_big}" "animfloor_gif grix_anim_gif grix_anim_gif_c" \
    "${tools}/floor_gif" "${gif}" ::: \
    -p "${clean}" "${grix}" -s "${gif}" "--output-dir=${out}" ::: \
    -p "${clean}" "${grix}" -s -c "${gif}" "--output-dir=${out}"
  note "==> animation: the same frames as an Aseprite file"
  measure "${runs_big}" "animfloor_ase grix_anim_ase grix_anim_ase_c" \
    "${tools}/floor_aseprite" "${ase}" ::: \
    -p "${clean}" "${grix}" -s "${ase}" "--output-dir=${out}" ::: \
    -p "${clean}" "${grix}" -s -c "${ase}" "--output-dir=${out}"
  measure "${runs_big}" "grix_anim_base" -p "${clean}" "${grix}" -s "${in}/anim/base.gif" "--output-dir=${out}"
  # The output: every frame's file and the frames' list.
  rm -rf "${out}"
  animation_output_bytes=""
  if "${grix}" -q -s "${gif}" "--output-dir=${out}"; then
    animation_output_bytes="$(cat "${out}"/* | wc -c)"
  fi
  rm -rf "${out}"
}

animation_report() {
  echo " Animation: ${animation_frames} frames of ${animation_side}x${animation_side}, indexed, to -s frames"
  fmt_row animfloor_gif "GIF C floor: giflib's decode of every frame"
  fmt_row grix_anim_gif "grix -s anim.gif (by index)"
  fmt_row grix_anim_gif_c "grix -s -c anim.gif"
  fmt_row animfloor_ase "Aseprite C floor: zlib's inflate of every cel"
  fmt_row grix_anim_ase "grix -s anim.aseprite (by index)"
  fmt_row grix_anim_ase_c "grix -s -c anim.aseprite"
  fmt_row grix_anim_base "grix -s of a one-frame 8x8 GIF (the base)"
  if [[ -n "${animation_output_bytes:-}" ]]; then
    printf '  %-44s %12s\n' "the output: 64 .psp files and their list" "${animation_output_bytes} bytes"
  fi
}

# animation_rss_limit KEY LABEL CANVAS_BYTES: the goal is the base's RSS,
# three canvases and the output.
animation_rss_limit() {
  local key="$1" label="$2" canvas="$3"
  if [[ -z "${secs[${key}]:-}" || -z "${secs[grix_anim_base]:-}" || -z "${animation_output_bytes:-}" ]]; then
    printf '  %-52s %s\n' "${label}" "not measured"
    return 0
  fi
  local limit line
  limit="$(awk -v base="${rss[grix_anim_base]}" -v c="${canvas}" -v o="${animation_output_bytes}" \
    'BEGIN { printf "%.2f", base / 1024 + (3 * c + o) / 1048576 }')"
  line="$(rss_limit "${key}" "${label}" "${limit}")"
  printf '%s\n' "${line}"
  verdicts+=("${line}")
}

animation_ratios() {
  local index_canvas=$((animation_side * animation_side)) rgba_canvas=$((4 * animation_side * animation_side))
  ratio grix_anim_gif animfloor_gif "GIF 64 frames by index: grix / decode floor" le 1.5
  animation_rss_limit grix_anim_gif "GIF 64 frames by index: grix peak RSS" "${index_canvas}"
  ratio grix_anim_gif_c animfloor_gif "GIF 64 frames -c: grix / decode floor" le 2.5
  animation_rss_limit grix_anim_gif_c "GIF 64 frames -c: grix peak RSS" "${rgba_canvas}"
  ratio grix_anim_ase animfloor_ase "Aseprite 64 frames by index: grix / inflate floor" le 1.5
  animation_rss_limit grix_anim_ase "Aseprite 64 frames by index: grix peak RSS" "${index_canvas}"
  ratio grix_anim_ase_c animfloor_ase "Aseprite 64 frames -c: grix / inflate floor" le 2.5
  animation_rss_limit grix_anim_ase_c "Aseprite 64 frames -c: grix peak RSS" "${rgba_canvas}"
}
