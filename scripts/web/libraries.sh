#!/usr/bin/env bash
# What the browser build's libraries are and how each is built: run by scripts/web/deps.sh as
# `bash libraries.sh STEP`, one step per process, with its output in that step's log. The
# cache's stamp is a hash of this file, so a change here rebuilds the libraries and nothing
# else does.
#   steps: sources zlib freetype sqlite toml sdl ttf
# deps.sh exports web_prefix (the install prefix), src (Debian's sources), work (build
# folders) and jobs, and holds the cache's lock while a step runs.
set -euo pipefail

# The release's own versions: the ones these options were written for.
debian_sources="deb-src http://deb.debian.org/debian bookworm main"
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype zlib sqlite3)

# Debian's source packages, each unpacked into $src/<package> (a half-unpacked one from an
# interrupted run is never taken for a whole one: it is moved into place when complete).
sources() {
  local apt="$src/.apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$src/downloads"
  echo "$debian_sources" >"$apt/sources.list"
  local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)"
    -qq)
  local missing=() p
  for p in "${packages[@]}"; do [[ -d "$src/$p" ]] || missing+=("$p"); done
  [[ ${#missing[@]} -eq 0 ]] && return
  echo "fetching Debian sources: ${missing[*]}"
  apt-get "${opts[@]}" update
  for p in "${missing[@]}"; do
    (cd "$src/downloads" && apt-get "${opts[@]}" source --download-only "$p" >/dev/null)
    local dsc
    dsc="$(ls "$src/downloads/${p}"_*.dsc | tail -1)"
    rm -rf "$src/$p.part"
    dpkg-source --no-check -x "$dsc" "$src/$p.part" >/dev/null
    mv "$src/$p.part" "$src/$p"
  done
}

cmake_lib() { # name source-dir cmake-options...
  local name="$1" dir="$2"
  shift 2
  echo "--- $name: configure"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$web_prefix" -DCMAKE_FIND_ROOT_PATH="$web_prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  echo "--- $name: build"
  cmake --build "$work/$name" -j"$jobs"
  cmake --install "$work/$name"
}

zlib() {
  local dir="$work/zlib"
  rm -rf "$dir"
  cp -a "$src/zlib" "$dir"
  cp "$dir/zconf.h.in" "$dir/zconf.h"
  # The gz* file functions do not build here and nothing uses them.
  local objs=() f
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$dir/$f.c" -I"$dir" -o "$dir/$f.o"
    objs+=("$dir/$f.o")
  done
  emar rcs "$web_prefix/lib/libz.a" "${objs[@]}"
  cp "$dir/zlib.h" "$dir/zconf.h" "$web_prefix/include/"
}

freetype() {
  cmake_lib freetype "$src/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON
}

sqlite() {
  local dir="$work/sqlite"
  mkdir -p "$dir"
  (cd "$dir" && "$src/sqlite3/configure" && make sqlite3.c)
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
toml() {
  cp -a /usr/include/toml++ "$web_prefix/include/"
}

# SDL2 and the two libraries that need nothing else; its configure step takes minutes.
sdl() {
  cmake_lib sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF
  cmake_lib sdl2_image "$src/libsdl2-image" -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  # With the stb backend the installed config still asks for libjpeg and libpng.
  sed -i -E 's/^( *)find_dependency\((JPEG|PNG)\)/\1# stb backend: \2 not needed/' \
    "$web_prefix"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
  cmake_lib sdl2_mixer "$src/libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF
}

# Needs freetype and SDL2.
ttf() {
  cmake_lib sdl2_ttf "$src/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
}

step="${1:?libraries.sh: name a step}"
case "$step" in
  sources | zlib | freetype | sqlite | toml | sdl | ttf) "$step" ;;
  *) echo "libraries.sh: no step '$step'" >&2; exit 2 ;;
esac
