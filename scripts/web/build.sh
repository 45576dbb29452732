#!/usr/bin/env bash
# Builds the page into build/web/page: installs what is missing, builds (or reuses) the web
# libraries, generates the assets with the host build, then compiles the game with emscripten.
# One build of a checkout runs at a time; builds of several checkouts share the libraries'
# cache, which none of them can change while another builds a page from it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
bash scripts/web/setup.sh
source scripts/web/env.sh

# wait_for FD [flock options]: takes the lock, saying so when it has to wait.
wait_for() {
  local fd="$1" what="$2"
  shift 2
  flock -n "$@" "$fd" && return
  echo "web build: waiting for $what"
  flock "$@" "$fd"
}
mkdir -p build "$web_cache"
exec {checkout_lock}>build/.web-build.lock
wait_for "$checkout_lock" "the other build of this checkout"
exec {cache_lock}>"$web_cache/.lock"
until wait_for "$cache_lock" "another build that is changing $web_cache" -s &&
  bash scripts/web/deps.sh --check; do
  flock -u "$cache_lock"
  bash scripts/web/deps.sh
done
echo "web libraries: $web_prefix"

# The asset generator is a host program: a host build of it alone makes the assets the page
# preloads.
cmake -S . -B build/web-host -G Ninja -DCMAKE_BUILD_TYPE=Release -DCASINO_TESTS=OFF \
  -DCASINO_BENCH=OFF >/dev/null
cmake --build build/web-host --target casino_assets -j"$(nproc)"

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$web_prefix" -DCASINO_WEB_ASSETS="$root/build/web-host/assets" \
  -DCASINO_WEB_ASSET_CACHE="$web_cache/page-assets" >/dev/null
cmake --build build/web -j"$(nproc)"
echo "page: $root/build/web/page"
