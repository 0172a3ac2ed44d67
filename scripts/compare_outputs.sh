#!/usr/bin/env bash
# Runs two builds of grix over the same pictures with the same options, each
# in a folder of its own, and says where they differ: the status, standard
# output, standard error, and the name and bytes of every file a run leaves.
# For a change of shape that must keep every byte: build the commit before
# it and the one after, and compare them.
#
#   scripts/compare_outputs.sh OLD/grix NEW/grix [PICTURE_OR_FOLDER ...]
#
# Without pictures it takes the fixtures, examples/, the fuzz seeds and
# regressions, and ../shared/corpus when it is there. Each picture is
# converted alone under every option set below (the modes, -r, the C forms,
# --header, --sheet with --skip-empty, -c, an output name, --output-dir,
# standard input and output); each folder of them also as one -k batch per
# pattern. Prints the differences, one line each, and a count; ends 1 when
# there is one. GRIX_JOBS runs that many pictures at once (default 6).
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 OLD_GRIX NEW_GRIX [PICTURE_OR_FOLDER ...]" >&2
  exit 2
fi
old=$(realpath "$1")
new=$(realpath "$2")
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  set -- "${root}/tests/fixtures" "${root}/examples" "${root}/fuzz/seeds" "${root}/fuzz/regressions"
  [ -d "${root}/../shared/corpus" ] && set -- "$@" "$(realpath "${root}/../shared/corpus")"
fi

work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT

# One option set a line; NAME stands for the picture's file name, and a line
# that begins with "<" reads the picture from standard input.
option_sets() {
  local mode
  for mode in -1 -2 -m -i -s; do
    cat <<EOF
${mode} NAME
${mode} -r NAME
${mode} -d NAME
${mode} -h NAME
${mode} -h --header NAME
${mode} -d --header --name=hero NAME
${mode} -c NAME
${mode} -c --dither=floyd-steinberg NAME
${mode} --sheet=8x8 NAME
${mode} --sheet=8x8 --skip-empty NAME
${mode} --sheet=8x8 --skip-empty -h --header NAME
${mode} --sheet=8x8 -d NAME
${mode} --sheet=32x32 --sheet-margin=1 NAME
${mode} NAME out.bin
${mode} --output-dir=gfx/sub NAME
${mode} -h --header --output-dir=gfx NAME sub/
${mode} NAME -
${mode} -h NAME -
< ${mode} -
< ${mode} -h --name=piped -
EOF
  done
}

# The status, both streams and every file left in the folder, as one line.
fingerprint() {
  local folder=$1 status=$2
  printf '%s' "${status}"
  printf ' %s' "$(md5sum < "${folder}.out" | cut -c1-32)" "$(md5sum < "${folder}.err" | cut -c1-32)"
  (cd "${folder}" && find . -type f -printf '%P\n' | LC_ALL=C sort | while IFS= read -r file; do
    printf ' %s:%s' "${file}" "$(md5sum < "${file}" | cut -c1-32)"
  done)
  echo
}

# Runs one option set with one binary on copies of the pictures given.
run_set() {
  local binary=$1 folder=$2 line=$3 name=$4
  shift 4
  mkdir -p "${folder}"
  cp -- "$@" "${folder}/"
  local stdin=/dev/null
  if [ "${line:0:1}" = "<" ]; then
    stdin="${folder}/${name}"
    line=${line:2}
  fi
  local -a args
  read -r -a args <<< "${line//NAME/\"\"}"
  # The name may hold spaces: put it back in place of its mark.
  local i
  for i in "${!args[@]}"; do [ "${args[$i]}" = '""' ] && args[$i]=${name}; done
  local status=0
  (cd "${folder}" && LC_ALL=C timeout 60 "${binary}" "${args[@]}" < "${stdin}" > "${folder}.out" 2> "${folder}.err") ||
    status=$?
  fingerprint "${folder}" "${status}"
}

# Every option set on one picture with both binaries; a line per difference.
compare_picture() {
  local picture=$1 job=$2
  local name
  name=$(basename -- "${picture}")
  local n=0
  while IFS= read -r line; do
    n=$((n + 1))
    local a b
    a=$(run_set "${old}" "${job}/old${n}" "${line}" "${name}" "${picture}")
    b=$(run_set "${new}" "${job}/new${n}" "${line}" "${name}" "${picture}")
    [ "${a}" = "${b}" ] || echo "DIFF ${picture}: grix ${line}: old ${a} | new ${b}"
    echo "RUN"
    rm -rf "${job}/old${n}" "${job}/new${n}" "${job}/old${n}".* "${job}/new${n}".*
  done < <(option_sets)
}

# The pictures of one folder together, as one batch per pattern and mode.
compare_batch() {
  local folder=$1 job=$2
  local -a pictures
  mapfile -d '' pictures < <(find "${folder}" -maxdepth 1 -type f -print0 | LC_ALL=C sort -z)
  [ ${#pictures[@]} -gt 0 ] || return 0
  local n=0 mode pattern extra
  for mode in -1 -2 -m -i -s; do
    for pattern in '*' '*.png' '*.*' 'b*' '?????.bmp'; do
      for extra in "" "-c" "-h --header" "--sheet=8x8 --skip-empty" "--output-dir=out" "-r -d"; do
        n=$((n + 1))
        local line="-k -q ${mode} ${extra} ${pattern}"
        [ "${mode}" = -m ] && line="-k ${mode} ${extra} ${pattern}"
        local a b
        a=$(run_set "${old}" "${job}/old${n}" "${line}" "" "${pictures[@]}")
        b=$(run_set "${new}" "${job}/new${n}" "${line}" "" "${pictures[@]}")
        [ "${a}" = "${b}" ] || echo "DIFF ${folder}: grix ${line}: old ${a} | new ${b}"
        echo "RUN"
        rm -rf "${job}/old${n}" "${job}/new${n}" "${job}/old${n}".* "${job}/new${n}".*
      done
    done
  done
}

export old new
export -f option_sets fingerprint run_set compare_picture compare_batch

mapfile -d '' pictures < <(find "$@" -type f -print0 | LC_ALL=C sort -z)
mapfile -d '' folders < <(find "$@" -type d -print0 | LC_ALL=C sort -z)
{
  for picture in "${pictures[@]}"; do printf 'compare_picture\0%s\0' "${picture}"; done
  for folder in "${folders[@]}"; do printf 'compare_batch\0%s\0' "${folder}"; done
} | xargs -0 -n 2 -P "${GRIX_JOBS:-6}" bash -c 'job=$(mktemp -d -p "'"${work}"'"); "$0" "$1" "${job}"; rm -rf "${job}"' \
  > "${work}/results"

runs=$(grep -c '^RUN$' "${work}/results" || true)
differences=$(grep -c '^DIFF ' "${work}/results" || true)
grep '^DIFF ' "${work}/results" || true
echo "${runs} runs of each binary, ${differences} differences"
[ "${differences}" -eq 0 ]
