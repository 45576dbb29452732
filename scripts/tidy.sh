#!/usr/bin/env bash
# clang-tidy over the project's sources (needs a configured release build for compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/release/compile_commands.json ]] || cmake --preset release >/dev/null
run-clang-tidy -p build/release -quiet "$(pwd)/(platform|i18n|model|profile|table|poker|lotto|odds|slot|doubleup|verify|shell|services|tools|app)/" "$@"
