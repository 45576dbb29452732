#!/usr/bin/env bash
# Frame times of the slot table in a real window: starts casino under Xvfb, presses Space
# (a spin) every 2.6 s for SPINS spins with xdotool, quits, and prints the frame-time line
# the game logs at exit. Needs: apt-get install xvfb xauth xdotool.
#   scripts/perf-window.sh [SPINS] [WxH]
set -euo pipefail
cd "$(dirname "$0")/.."
spins="${1:-20}"
size="${2:-1920x1080}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
SPINS="$spins" DATA="$data" SIZE="$size" xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  "${CASINO:-build/release/app/casino}" --open slot --seed 7 --window "$SIZE" --data-dir "$DATA" \
      --log "$DATA/log" 2>/dev/null &
  game=$!
  sleep 2
  window=$(xdotool search --sync --name "^Casino$" | head -1)
  for _ in $(seq "$SPINS"); do
    xdotool key --window "$window" space
    sleep 2.6
  done
  kill -TERM "$game"
  wait "$game" || true
'
grep -E "^(casino: |Window )" "$data/log"
