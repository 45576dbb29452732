#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in a window.
# Options go to the game: ./scripts/play.sh --seed 7 --window 1600x900 (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
exec build/release/app/casino "$@"
