#!/usr/bin/env bash
# Redraws the README's pictures from the commands written under them, so that each picture
# shows what its command draws. Every `casino --headless ... --screenshot docs/NAME.png` in
# README.md, docs/outcomes.md and docs/languages.md runs as written, with the release build's
# casino, each in a fresh data folder that holds no save and a settings file pointing the time
# check at nothing (no network, no bonus), in UTC with the C locale: the same command draws the
# same picture on any machine.
#   scripts/readme-pictures.sh           redraw the pictures into docs/
#   scripts/readme-pictures.sh --check   draw them into a temporary folder and fail when one
#                                        differs from docs/ (CI runs this)
#   scripts/readme-pictures.sh --web     also redraw the page's picture in headless Chromium
#                                        (needs scripts/web/build.sh and its test's tools)
# A change that alters what a screen shows redraws the pictures with this script and commits
# them. Pictures that show the clock (the history's times) are redrawn but not compared.
set -euo pipefail
cd "$(dirname "$0")/.."
casino="${CASINO:-build/release/app/casino}"
check=false
web=false
for option in "$@"; do
  case "$option" in
    --check) check=true ;;
    --web) web=true ;;
    *) echo "readme-pictures: unknown option $option (use --check, --web)" >&2; exit 2 ;;
  esac
done
[[ -x "$casino" ]] || { echo "readme-pictures: build the release preset first ($casino)" >&2; exit 1; }

# They show the time of day.
clock_pictures=(docs/history-page.png)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out=docs
$check && out="$work/drawn"
mkdir -p "$out"
export TZ=UTC LC_ALL=C.UTF-8

# The pages whose pictures are drawn by their commands.
pages=(README.md docs/outcomes.md docs/languages.md)
mapfile -t commands < <(grep -ho '`casino --headless [^`]*--screenshot docs/[^` ]*[^`]*`' "${pages[@]}" |
  tr -d '`')
[[ ${#commands[@]} -gt 0 ]] || { echo "readme-pictures: ${pages[*]} name no pictures" >&2; exit 1; }
failed=0
for command in "${commands[@]}"; do
  read -ra words <<<"${command#casino }"
  picture=""
  for ((i = 0; i < ${#words[@]}; ++i)); do
    if [[ "${words[i]}" == --screenshot ]]; then
      picture="${words[i + 1]}"
      words[i + 1]="$out/$(basename "$picture")"
    fi
  done
  data="$work/data-$(basename "$picture" .png)"
  mkdir -p "$data"
  printf 'time_service_host = "127.0.0.1:9"\ntime_service_scheme = "http"\n' >"$data/settings.toml"
  if ! "$casino" "${words[@]}" --data-dir "$data" --log "$data/log"; then
    echo "readme-pictures: $command failed; its log:" >&2
    tail -n 20 "$data/log" >&2
    exit 1
  fi
  drawn="$out/$(basename "$picture")"
  if ! $check; then
    echo "readme-pictures: $picture"
  elif [[ " ${clock_pictures[*]} " == *" $picture "* ]]; then
    echo "readme-pictures: $picture drawn (shows the clock: not compared)"
  elif cmp -s "$drawn" "$picture"; then
    echo "readme-pictures: $picture is current"
  else
    echo "readme-pictures: $picture is not what its command draws now" >&2
    failed=1
  fi
done

if $web && ! $check; then
  source scripts/web/env.sh
  NODE_PATH="$web_cache/node/node_modules" node scripts/web/screenshot.js build/web/page \
    docs/web-phone.png
  echo "readme-pictures: docs/web-phone.png"
fi
if [[ $failed -ne 0 ]]; then
  echo "readme-pictures: redraw them with scripts/readme-pictures.sh, look at them, commit them" >&2
  exit 1
fi
