# Sourced by the web scripts: where the browser build keeps its libraries, and the settings
# Debian's emscripten needs to build offline with a writable copy of its frozen cache (made by
# deps.sh).
web_cache="${CASINO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/casino/web-deps}"
web_prefix="$web_cache/prefix"
export EM_CACHE="$web_cache/emscripten-cache"
export EM_FROZEN_CACHE= # empty means off; any value, even 0, keeps the cache frozen
export NODE_PATH=/usr/share/nodejs
