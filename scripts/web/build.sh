#!/usr/bin/env bash
# Builds the page into build/web/page: installs what is missing, builds (or reuses) the web
# libraries, generates the assets with the host build, then compiles the game with emscripten.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
bash scripts/web/setup.sh
bash scripts/web/deps.sh
source scripts/web/env.sh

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
