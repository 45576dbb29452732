#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any are missing (apt-get; sudo when not root).
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libcurl4-openssl-dev
  fonts-dejavu-core fonts-noto-color-emoji
  clang-format
)
# Extra packages a subsystem needs are listed one per line in scripts/packages.d/*.txt.
shopt -s nullglob
for list in "$(dirname "$0")"/packages.d/*.txt; do
  while read -r name; do [[ -n "$name" && "$name" != \#* ]] && packages+=("$name"); done < "$list"
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
