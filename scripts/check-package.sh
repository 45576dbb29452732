#!/usr/bin/env bash
# Checks what a player installs, from the release build (scripts/test.sh builds it):
# `cmake --install` into a folder that is then moved, and the Debian package from cpack, both
# run from where they end up; the desktop entry and AppStream metadata are validated, and
# lintian checks the package (no errors, no warnings) when these tools are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
[[ -x $build/app/casino ]] || { echo "check-package: build the release preset first" >&2; exit 1; }
cmake --build --preset release -j"$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$($build/app/casino --version)
fail() { echo "check-package: $*" >&2; exit 1; }

# Plays a few headless frames with the program under $1 and checks it drew the real menu.
plays() {
  local root=$1 log="$work/run.log"
  "$root/bin/casino" --headless --frames 60 --window 480x270 --data-dir "$work/data" \
    --screenshot "$work/menu.png" --log "$log" || fail "$root/bin/casino did not run"
  [[ -s $work/menu.png ]] || fail "$root/bin/casino wrote no screenshot"
  if grep -q "Missing" "$log"; then fail "$root/bin/casino misses assets: $(grep -m1 Missing "$log")"; fi
  [[ $("$root/bin/casino" --version) == "$version" ]] || fail "$root/bin/casino --version"
  "$root/bin/casino-sim" slot --spins 1000 --seed 1 --quiet >/dev/null || fail "casino-sim did not run"
  rm -rf "$work/data"
}

# An installed tree works from wherever it is moved.
cmake --install $build --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
plays "$work/moved"
echo "check-package: cmake --install into a moved folder plays ($version)"

# The Debian package: its files, then unpacked into a temporary root and run from there.
(cd $build && cpack -G DEB >/dev/null)
deb=$(ls $build/casino_*.deb)
listing=$(dpkg-deb -c "$deb")
for file in ./usr/bin/casino ./usr/bin/casino-sim ./usr/share/casino/Images/ \
  ./usr/share/applications/org.casinogame.casino.desktop \
  ./usr/share/metainfo/org.casinogame.casino.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/org.casinogame.casino.png \
  ./usr/share/icons/hicolor/256x256/apps/org.casinogame.casino.png \
  ./usr/share/icons/hicolor/scalable/apps/org.casinogame.casino.svg \
  ./usr/share/man/man6/casino.6.gz; do
  grep -q " $file" <<<"$listing" || fail "$deb lacks $file"
done
dpkg-deb -f "$deb" Depends | grep -q libsdl2-2.0-0 || fail "$deb does not depend on SDL2"
dpkg-deb -x "$deb" "$work/root"
plays "$work/root/usr"
echo "check-package: $(basename "$deb") unpacked into a temporary root plays"

share="$work/root/usr/share"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share"/applications/*.desktop
  echo "check-package: desktop-file-validate passes"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml >/dev/null
  echo "check-package: appstreamcli validate passes"
fi
if command -v lintian >/dev/null; then
  if lintian "$deb" 2>/dev/null | grep -E "^(E|W):"; then fail "lintian reports errors or warnings"; fi
  echo "check-package: lintian reports no errors or warnings"
fi
