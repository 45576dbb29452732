#!/usr/bin/env bash
# Builds the browser version and serves it on http://127.0.0.1:8080 (Ctrl-C stops it).
#   --port N                  another port
#   --lan                     serve on every network interface, so a phone on the same network
#                             can open it
#   --cert FILE --key FILE    serve https with this certificate: a phone installs the page and
#                             keeps it for offline play only from an https address it trusts
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
bind=127.0.0.1
tls=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --lan) bind=0.0.0.0; shift ;;
    --cert | --key) tls+=("$1" "$2"); shift 2 ;;
    *) echo "play-web.sh: unknown option $1 (use --port N, --lan, --cert FILE --key FILE)" >&2
      exit 2 ;;
  esac
done
scheme=http
[[ ${#tls[@]} -gt 0 ]] && scheme=https
bash scripts/web/build.sh
echo "Open $scheme://127.0.0.1:$port/ in a browser."
if [[ "$bind" == 0.0.0.0 ]]; then
  for address in $(hostname -I 2>/dev/null); do
    [[ "$address" == *:* ]] || echo "From a phone on the same network: $scheme://$address:$port/"
  done
fi
exec python3 scripts/web/serve.py build/web/page --port "$port" --bind "$bind" "${tls[@]}"
