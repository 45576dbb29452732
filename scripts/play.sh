#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
if [[ -x build/release/app/casino ]]; then
  exec build/release/app/casino "$@"
fi
# Until the table is playable: a few spins of the slot model in the terminal.
exec build/release/tools/spin-demo "$@"
