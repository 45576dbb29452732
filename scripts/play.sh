#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets (release preset) and starts it in a
# window. Options go to the game: ./scripts/play.sh --seed 7 --window 1600x900 (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target casino -j"$(nproc)"
exec build/release/app/casino "$@"
