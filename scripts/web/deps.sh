#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype, zlib,
# SQLite; and toml++'s headers) from Debian's source packages with Debian's emscripten, into a cache folder outside
# the checkout. A finished cache is reused as it stands; delete it to start again.
# The deb-src entry lives in a private apt configuration: the machine's sources stay untouched.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"

recipe="$(sha256sum "$here/deps.sh" | cut -c1-16)"
stamp="$web_prefix/.recipe"
if [[ -f "$stamp" && "$(cat "$stamp")" == "$recipe" ]]; then
  echo "web libraries: $web_prefix (cached)"
  exit 0
fi

jobs="$(nproc)"
src="$web_cache/src"
work="$web_cache/build"
rm -rf "$web_prefix" "$work"
mkdir -p "$src" "$work" "$web_prefix"/{include,lib/pkgconfig}
started=$SECONDS
step() { echo "[web deps $((SECONDS - started))s] $*"; }

# --- sources: Debian's, through a private apt configuration --------------------------------
fetch_sources() {
  local apt="$web_cache/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  # The release's own versions: the ones this recipe's options were written for.
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
  local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)"
    -qq)
  local wanted=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype zlib sqlite3)
  local missing=()
  for p in "${wanted[@]}"; do [[ -f "$src/$p.dir" ]] || missing+=("$p"); done
  [[ ${#missing[@]} -eq 0 ]] && return
  step "fetching Debian sources: ${missing[*]}"
  apt-get "${opts[@]}" update
  for p in "${missing[@]}"; do
    local before after
    before="$(ls "$src")"
    (cd "$src" && apt-get "${opts[@]}" source "$p" >/dev/null)
    after="$(ls -d "$src"/*/ | sed 's:/$::')"
    # Remember which folder the package unpacked into.
    for d in $after; do
      grep -qx "$(basename "$d")" <<<"$before" || echo "$d" >"$src/$p.dir"
    done
  done
}
dir_of() { cat "$src/$1.dir"; }

cmake_lib() { # name source-dir cmake-options...
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$web_prefix" -DCMAKE_FIND_ROOT_PATH="$web_prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; return 1; }
  cmake --build "$work/$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; return 1; }
}

build_zlib() {
  step "zlib"
  local dir="$work/zlib"
  cp -a "$(dir_of zlib)" "$dir"
  cp "$dir/zconf.h.in" "$dir/zconf.h"
  # The gz* file functions do not build here and nothing uses them.
  local objs=()
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$dir/$f.c" -I"$dir" -o "$dir/$f.o"
    objs+=("$dir/$f.o")
  done
  emar rcs "$web_prefix/lib/libz.a" "${objs[@]}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$web_prefix/include/"
}

build_freetype() {
  step "freetype"
  cmake_lib freetype "$(dir_of freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
}

build_sqlite() {
  step "SQLite amalgamation"
  local dir="$work/sqlite"
  mkdir -p "$dir"
  (cd "$dir" && "$(dir_of sqlite3)/configure" >/dev/null && make sqlite3.c >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$dir/sqlite3.c" -o "$dir/sqlite3.o"
  emar rcs "$web_prefix/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$web_prefix/include/"
  local version
  version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$dir/sqlite3.h")"
  cat >"$web_prefix/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$web_prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
}

# Used header-only in the page (web.cmake): the headers of Debian's libtomlplusplus-dev, which
# the desktop build installs, are all it needs.
build_toml() {
  step "toml++ headers"
  cp -a /usr/include/toml++ "$web_prefix/include/"
}

build_sdl() {
  step "SDL2 (its configure step takes minutes)"
  cmake_lib sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
  step "SDL2_image"
  cmake_lib sdl2_image "$(dir_of libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  # With the stb backend the installed config still asks for libjpeg and libpng.
  local config
  for config in "$web_prefix"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake; do
    sed -i -E 's/^( *)find_dependency\((JPEG|PNG)\)/\1# stb backend: \2 not needed/' "$config"
  done
  step "SDL2_mixer"
  cmake_lib sdl2_mixer "$(dir_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
}

build_ttf() {
  step "SDL2_ttf"
  cmake_lib sdl2_ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
}

fetch_sources
# SDL2's configure step is serial and the longest: build the small libraries beside it.
build_sdl >"$work/sdl-chain.out" 2>&1 &
sdl_pid=$!
build_zlib
build_freetype
build_sqlite
build_toml
if ! wait "$sdl_pid"; then
  cat "$work/sdl-chain.out"
  exit 1
fi
cat "$work/sdl-chain.out"
build_ttf
echo "$recipe" >"$stamp"
step "done: $web_prefix"
