#!/usr/bin/env bash
# Installs what the browser build and its test need, if missing: the game's packages (its asset
# generator runs on the host) and those in scripts/web/packages.txt. Without root and without
# sudo it prints the one apt-get line to run as root, and stops.
set -euo pipefail
exec bash "$(dirname "$0")/../setup.sh" --web
