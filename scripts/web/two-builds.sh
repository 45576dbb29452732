#!/usr/bin/env bash
# Shows that two browser builds started at once on an empty library cache both end well: two
# fresh copies of this checkout run ./scripts/play-web.sh side by side on one new cache folder,
# each until its page answers; then both servers are stopped, and nothing the builds started
# may still be running. Prints how long each took: the first build of a fresh machine (apt
# aside). Takes minutes.
#   scripts/web/two-builds.sh [CACHE_DIR]   (default: a new temporary folder, removed after)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d /tmp/casino-two-builds.XXXXXX)"
cache="${1:-$work/cache}"
[[ -e "$cache" && -n "$(ls -A "$cache" 2>/dev/null)" ]] &&
  { echo "two-builds: $cache is not empty; give a new folder" >&2; exit 2; }

pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
cleanup() {
  stop_all
  rm -rf "$work"
}
trap cleanup EXIT

# The checkout as it stands (committed or not), without its build folders.
for name in a b; do
  mkdir -p "$work/$name"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - -cf -) | tar -xf - -C "$work/$name"
done

port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
started=$SECONDS
declare -A port_of took
for name in a b; do
  port_of[$name]="$(port)"
  # A process group of its own: stopping it stops the build or server and all it started.
  (cd "$work/$name" && CASINO_WEB_CACHE="$cache" exec setsid ./scripts/play-web.sh \
    --port "${port_of[$name]}") >"$work/$name.log" 2>&1 &
  pids+=($!)
done

answers() { curl -fsS -o /dev/null "http://127.0.0.1:$1/$2"; }
for name in a b; do
  pid="${pids[$([[ $name == a ]] && echo 0 || echo 1)]}"
  until grep -q '^serving ' "$work/$name.log"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "two-builds: the build in copy $name failed; the end of its output:" >&2
      tail -n 40 "$work/$name.log" >&2
      exit 1
    fi
    sleep 2
  done
  took[$name]=$((SECONDS - started))
  page="$(python3 -c 'import json, sys; b = json.load(open(sys.argv[1])); print(" ".join(f for f in b["files"] if f.endswith((".wasm", ".pack"))))' \
    "$work/$name/build/web/page/build.json")"
  answers "${port_of[$name]}" "" || { echo "two-builds: copy $name serves no page" >&2; exit 1; }
  for file in $page; do
    answers "${port_of[$name]}" "$file" || { echo "two-builds: copy $name lacks $file" >&2; exit 1; }
  done
  echo "two-builds: copy $name built and serves its page after ${took[$name]} s"
done
grep -h "waiting for" "$work"/a.log "$work"/b.log | sed 's/^/two-builds: /' || true

stop_all
sleep 1
left="$(ps -eo pid=,args= | grep -F "$work" | grep -v -e grep -e two-builds.sh || true)"
if [[ -n "$left" ]]; then
  echo "two-builds: still running after the builds ended:" >&2
  echo "$left" >&2
  exit 1
fi
echo "two-builds: both builds ended well on one fresh cache in $((SECONDS - started)) s; nothing is left running"
