#!/usr/bin/env bash
# Builds the page into build/web/page: installs what is missing, builds (or reuses) the web
# libraries, generates the assets with the host build, then compiles the game with emscripten.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
bash scripts/web/setup.sh
bash scripts/web/deps.sh
source scripts/web/env.sh

# The asset generator is a host program: the release build makes the assets the page preloads.
cmake --preset release >/dev/null
cmake --build --preset release --target casino_assets -j"$(nproc)"

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$web_prefix" -DCASINO_WEB_ASSETS="$root/build/release/assets" \
  -DCASINO_WEB_ASSET_CACHE="$web_cache/page-assets" >/dev/null
cmake --build build/web -j"$(nproc)"
echo "page: $root/build/web/page"
