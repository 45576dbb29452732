#!/usr/bin/env bash
# CPU of the game's window while nothing moves: starts CASINO (default: the release build)
# under Xvfb with the menu (or ARGS, such as `--open slot`), lets it settle, then reads its
# user and system time from /proc over SECONDS seconds and prints the share of one core.
# Needs: apt-get install xvfb xauth.
#   bench/idle_cpu.sh [SECONDS] [ARGS...]
#   CASINO=/other/build/app/casino SDL_RENDER_DRIVER=software bench/idle_cpu.sh 10
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift || true
casino="${CASINO:-build/release/app/casino}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# No time service: nothing from the network wakes the menu.
printf 'time_service_host = "127.0.0.1:9"\ntime_service_scheme = "http"\n' >"$data/settings.toml"
CASINO_BIN="$casino" DATA="$data" SECONDS_ASKED="$seconds" xvfb-run -a \
    -s "-screen 0 1920x1080x24" bash -c '
  "$CASINO_BIN" --window 1920x1080 --data-dir "$DATA" --log "$DATA/log" "$@" 2>/dev/null &
  game=$!
  sleep 4
  ticks() { awk "{ print \$14 + \$15 }" "/proc/$game/stat"; }
  before=$(ticks)
  sleep "$SECONDS_ASKED"
  after=$(ticks)
  kill -TERM "$game"
  wait "$game" || true
  hz=$(getconf CLK_TCK)
  awk -v a="$before" -v b="$after" -v s="$SECONDS_ASKED" -v hz="$hz" \
    "BEGIN { printf \"idle window: %.1f %% of a core over %d s\\n\", (b - a) * 100 / hz / s, s }"
' idle "$@"
grep -E "^Window " "$data/log" || true
