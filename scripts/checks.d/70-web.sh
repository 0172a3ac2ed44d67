#!/usr/bin/env bash
# The web suite: type-checks the page's scripts and runs their unit tests
# (web/tests/, Node's own test runner, no browser), builds the page with
# emscripten (preset web, into build/web/site), checks what a visitor
# downloads, and runs the browser test (tests/web/) in Debian's chromium,
# headless, against a native grix built beside it. Installs what is missing
# first: emscripten and node-acorn (through scripts/emscripten_deps.sh,
# which also builds zlib, libspng and giflib for WebAssembly), chromium,
# and the npm packages of both lock files.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/debian_source.sh
source scripts/settings.sh

missing=()
if [ -z "${GRIX_CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then missing+=(chromium); fi
command -v ninja >/dev/null || missing+=(ninja-build)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
# The terminal the test types the page's commands into, and the server the
# manual (docs/web.md) serves the site with.
command -v script >/dev/null || missing+=(bsdutils)
command -v python3 >/dev/null || missing+=(python3)
apt_install_missing "${missing[@]}"
# The browser test runs on the Node.js that the lock's playwright-core
# asks for (Debian 12's own 18 among them); on an older one the rest of
# the suite runs and the browser test is skipped, with the reason.
browser_node=$(node -p 'require("./tests/web/package-lock.json").packages["node_modules/playwright-core"].engines.node.replace(/^>=\s*/, "")')
browser_skipped=""
if [ "$(node -p "Number(process.versions.node.split('.')[0]) < Number('${browser_node}'.split('.')[0])")" = true ]; then
  browser_skipped="playwright-core $(node -p 'require("./tests/web/package-lock.json").packages["node_modules/playwright-core"].version') needs Node.js ${browser_node} or newer; this is $(node --version)"
fi

bash scripts/emscripten_deps.sh build/emscripten-deps

echo "==> npm ci: the zip writer of the page and TypeScript, the browser test's packages"
npm ci --prefix web --no-audit --no-fund --loglevel=error
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

echo "==> the type check of the page's scripts and of its worker (tsc)"
(cd web && npx --no-install tsc -p tsconfig.json && npx --no-install tsc -p tsconfig.worker.json)

echo "==> the unit tests of the page's scripts (node --test web/tests)"
node --test web/tests/*.test.mjs

echo "==> the site (cmake --preset web)"
cmake --preset web >build/web.configure.log 2>&1 || { cat build/web.configure.log >&2; exit 1; }
cmake --build --preset web

# The site is the page's markup, style and modules, the core and the zip
# writer: a module the build forgot would break the page, and the type
# check's declarations, its configuration and the tests are no part of it.
expected=$( (cd web && ls -- *.js index.html style.css; printf '%s\n' fflate.js fflate-LICENSE.txt THIRD-PARTY-NOTICES.txt grix.js grix.wasm) | sort)
actual=$(ls build/web/site | sort)
if [ "${actual}" != "${expected}" ]; then
  echo "error: build/web/site does not hold the files of the page (< expected, > found; a file left from an earlier build goes with rm -r build/web/site):" >&2
  diff <(echo "${expected}") <(echo "${actual}") >&2 || true
  exit 1
fi

# The core's .wasm and script, gzipped as a server sends them.
limit=$((400 * 1024))
core=$(awk '$1 == "core" {print $2}' build/web/site_size.txt)
all=$(awk '$1 == "all" {print $2}' build/web/site_size.txt)
echo "==> gzipped: grix.wasm + grix.js ${core} bytes (at most ${limit}), the whole site ${all} bytes"
if [ "${core}" -gt "${limit}" ]; then
  echo "error: the core is ${core} bytes gzipped, more than ${limit}" >&2
  exit 1
fi

if [ -n "${browser_skipped}" ]; then
  echo "==> the browser test: skipped: ${browser_skipped}"
  exit 0
fi

echo "==> the native grix to compare with"
bash scripts/install_build_deps.sh programs
native=build/web-native
cmake -S . -B "${native}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGRIX_BUILD_BENCHMARKS=OFF \
  -DGRIX_WARNINGS_AS_ERRORS=ON >"${native}.configure.log" 2>&1 || { cat "${native}.configure.log" >&2; exit 1; }
cmake --build "${native}" --target grix grix-view

echo "==> the browser test"
started=$(date +%s)
(cd tests/web && GRIX_NATIVE="${PWD}/../../${native}/grix" GRIX_SITE_DIR="${PWD}/../../build/web/site" node --test)
echo "==> the browser test took $(($(date +%s) - started)) s"
