#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype, zlib,
# SQLite; and toml++'s headers) from Debian's source packages with Debian's emscripten, into
# the cache folder of env.sh, as scripts/web/libraries.sh says. A finished cache is reused
# while libraries.sh is unchanged; delete the folder to start again.
#   deps.sh           build what is missing (waits while another build uses the cache)
#   deps.sh --check   exit 0 when the cache is complete for this recipe, else 1
# Builds from several checkouts may share one cache: a lock on it lets one build change it at a
# time, and every check is made under that lock. A failed step prints the end of its own log,
# and nothing this script started is left running when it ends.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"

recipe="$(sha256sum "$here/libraries.sh" | cut -c1-16)"
stamp="$web_prefix/.recipe"
complete() { [[ -f "$stamp" && "$(cat "$stamp")" == "$recipe" && -f "$EM_CACHE/.complete" ]]; }
if [[ "${1:-}" == --check ]]; then
  complete
  exit
fi

mkdir -p "$web_cache"
exec {lock}>"$web_cache/.lock"
if ! flock -n "$lock"; then
  echo "web libraries: waiting for another build that is using $web_cache"
  flock "$lock"
fi
if complete; then
  echo "web libraries: $web_prefix (cached)"
  exit 0
fi

export web_prefix jobs src work
jobs="$(nproc)"
src="$web_cache/src"
work="$web_cache/build"
started=$SECONDS
say() { echo "[web libraries $((SECONDS - started))s] $*"; }

# A step in a process group of its own, so that it can be stopped with everything it started.
background=()
stop_background() {
  local pid
  for pid in "${background[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  background=()
}
trap stop_background EXIT
trap 'exit 130' INT TERM HUP

failed() { # step log
  echo "web libraries: step '$1' failed; the end of its log, $2:" >&2
  if [[ -f "$2" ]]; then tail -n 40 "$2" >&2; else echo "  (the log is missing)" >&2; fi
  exit 1
}
run() { # step: runs it here, its output in its log
  say "$1"
  bash "$here/libraries.sh" "$1" >"$work/$1.log" 2>&1 || failed "$1" "$work/$1.log"
}
start() { # step: starts it beside the others; `finish` waits for it
  say "$1 (beside the next steps)"
  setsid bash "$here/libraries.sh" "$1" >"$work/$1.log" 2>&1 &
  background+=($!)
}
finish() { # step
  local pid="${background[0]}"
  wait "$pid" || { background=(); failed "$1" "$work/$1.log"; }
  background=("${background[@]:1}")
}

# emscripten's system libraries, as a writable copy of Debian's frozen cache. Copied aside and
# moved into place when whole, so a copy cut short is never taken for a cache.
if [[ ! -f "$EM_CACHE/.complete" ]]; then
  say "copying emscripten's system libraries"
  rm -rf "$EM_CACHE" "$EM_CACHE.part"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.part"
  chmod -R u+w "$EM_CACHE.part"
  touch "$EM_CACHE.part/.complete"
  mv "$EM_CACHE.part" "$EM_CACHE"
fi

rm -rf "$web_prefix" "$work"
mkdir -p "$src" "$work" "$web_prefix"/{include,lib/pkgconfig}
run sources
# SDL2's configure step is serial and the longest: the small libraries build beside it.
start sdl
run zlib
run freetype
run sqlite
run toml
finish sdl
run ttf
echo "$recipe" >"$stamp"
say "done: $web_prefix"
