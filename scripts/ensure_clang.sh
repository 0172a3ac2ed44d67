# Sourced by the suites that need Clang's sanitizer and fuzzer runtimes.
# Installs them from the distribution when they are missing and we may.
grix_clang_ready() {
  local probe
  probe="$(mktemp -d)"
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    >"${probe}/p.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "${probe}/p.cpp" -o "${probe}/p" >/dev/null 2>&1
  local ok=$?
  rm -rf "${probe}"
  return ${ok}
}

ensure_clang() {
  if command -v clang++ >/dev/null 2>&1 && grix_clang_ready; then return 0; fi
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing clang and its runtimes"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-dev >/dev/null ||
      { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-dev >/dev/null; }
  fi
  if command -v clang++ >/dev/null 2>&1 && grix_clang_ready; then return 0; fi
  echo "error: clang++ with the address, undefined and fuzzer runtimes is needed" >&2
  return 1
}
