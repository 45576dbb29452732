#!/usr/bin/env bash
# Installs the Debian packages that are missing (apt-get; sudo when not root). Without root
# and without sudo it prints the one apt-get line to run as root, and stops.
#   scripts/setup.sh         what building and playing the game needs (scripts/play.sh)
#   scripts/setup.sh --dev   and the test, benchmark and format tools (scripts/test.sh)
#   scripts/setup.sh --web   and the browser build's tools (scripts/web/packages.txt)
set -euo pipefail

dev=false
web=false
for option in "$@"; do
  case "$option" in
    --dev) dev=true ;;
    --web) web=true ;;
    *) echo "setup: unknown option $option (use --dev, --web)" >&2; exit 2 ;;
  esac
done

packages=(
  g++ cmake ninja-build pkg-config
  libsqlite3-dev libtomlplusplus-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libcurl4-openssl-dev
  fonts-dejavu-core fonts-noto-color-emoji
)
dev_packages=(
  git libgtest-dev libgmock-dev libbenchmark-dev clang-format
)
# Extra packages a subsystem needs are listed one per line in scripts/packages.d/*.txt (for the
# game) and scripts/packages.d/dev/*.txt (for tests and checks only).
read_lists() {
  local list name
  for list in "$@"; do
    while read -r name; do [[ -n "$name" && "$name" != \#* ]] && packages+=("$name"); done < "$list"
  done
}
here="$(dirname "$0")"
shopt -s nullglob
read_lists "$here"/packages.d/*.txt
if $dev; then
  packages+=("${dev_packages[@]}")
  read_lists "$here"/packages.d/dev/*.txt
fi
if $web; then read_lists "$here"/web/packages.txt; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from another nodejs package than Debian's; only a missing command counts.
if $web && ! command -v npm >/dev/null; then missing+=(npm); fi
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "setup: missing packages; as root, run: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
