#!/usr/bin/env bash
# The first frame and the peak memory of the game in a window under Xvfb: starts CASINO (the
# release build by default) at 1920 x 1080 with the options given, presses Space six times
# 2.6 s apart (six spins on the slot table), quits, and prints the game's first-frame and
# frame-time lines with the peak resident memory (/usr/bin/time). Needs xvfb, xauth, xdotool.
#   scripts/window-start.sh [--open slot] [--seed 7]     CASINO=/other/casino scripts/window-start.sh
set -euo pipefail
cd "$(dirname "$0")/.."
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
CASINO="${CASINO:-build/release/app/casino}" DATA="$data" GAME_OPTIONS="$*" \
  xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  /usr/bin/time -f "peak memory %M KB" -o "$DATA/time" "$CASINO" $GAME_OPTIONS --window 1920x1080 \
      --data-dir "$DATA" --log "$DATA/log" 2>"$DATA/err" &
  timer=$!
  sleep 1.5
  window=$(xdotool search --name "^Casino$" | head -1)
  for _ in 1 2 3 4 5 6; do xdotool key --window "$window" space; sleep 2.6; done
  kill -TERM "$(pgrep -P "$timer")"
  wait
'
grep -E "^(casino: first|casino: [0-9]+ frames|Window )" "$data/log"
grep "peak memory" "$data/time"
