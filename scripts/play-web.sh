#!/usr/bin/env bash
# Builds the browser version and serves it on http://127.0.0.1:8080 (Ctrl-C stops it).
#   --port N    another port
#   --lan       serve on every network interface, so a phone on the same network can open it
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
bind=127.0.0.1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --lan) bind=0.0.0.0; shift ;;
    *) echo "play-web.sh: unknown option $1 (use --port N, --lan)" >&2; exit 2 ;;
  esac
done
bash scripts/web/build.sh
echo "Open http://127.0.0.1:$port/ in a browser."
if [[ "$bind" == 0.0.0.0 ]]; then
  for address in $(hostname -I 2>/dev/null); do
    [[ "$address" == *:* ]] || echo "From a phone on the same network: http://$address:$port/"
  done
fi
exec python3 scripts/web/serve.py build/web/page --port "$port" --bind "$bind"
