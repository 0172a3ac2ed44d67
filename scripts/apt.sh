# Sourced by the scripts that install what they need with apt: the one way
# they become root and install Debian packages.

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages named, without recommended ones, when any
# are given; one `apt-get update` first. Without apt-get, says what is
# missing and fails.
apt_install_missing() {
  [ $# -gt 0 ] || return 0
  if ! command -v apt-get >/dev/null; then
    echo "error: missing $*; install them with your system's packages" >&2
    return 1
  fi
  echo "==> installing $*"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
