#!/usr/bin/env bash
# Installs what is missing, builds the game and its assets (release preset) and starts it in a
# window. Options go to the game: ./scripts/play.sh --seed 7 --window 1600x900 (see --help).
# Once the game has been built, a start only asks ninja what changed (a few hundredths of a
# second when nothing did) and opens the menu: the package check and the configure step run
# when there is no build yet, or when bringing the build up to date fails.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/release/app/casino
if [[ -x "$game" && -f build/release/build.ninja ]] &&
  cmake --build --preset release --target casino -j"$(nproc)"; then
  exec "$game" "$@"
fi
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target casino -j"$(nproc)"
exec "$game" "$@"
