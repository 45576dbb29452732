#!/usr/bin/env bash
# Builds the page and plays it in headless Chromium on a phone-sized touch screen
# (tests/web/page_test.js): the tables by taps, then the installed page (its manifest, a second
# visit from the cache, a start with the network off, a new build at the next start, a table's
# loading bar). puppeteer-core comes from npm into the web cache folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
bash scripts/web/build.sh
source scripts/web/env.sh

puppeteer_version=24.10.0
node_dir="$web_cache/node"
installed="$node_dir/node_modules/puppeteer-core/package.json"
if [[ ! -f "$installed" ]] || ! grep -q "\"version\": \"$puppeteer_version\"" "$installed"; then
  mkdir -p "$node_dir"
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$node_dir" --no-save --no-audit --no-fund \
    "puppeteer-core@$puppeteer_version"
fi
NODE_PATH="$node_dir/node_modules" CASINO_PAGE_DIR="$root/build/web/page" \
  node --test tests/web/page_test.js
