#!/usr/bin/env bash
# Runs two casino-sim builds on the same command, alternately, and prints each one's rounds per
# second (the median over the runs) and the ratio of the second to the first, with the load
# average before and after: a shared machine slows both alike.
# usage: bench/sim_side_by_side.sh OLD_CASINO_SIM NEW_CASINO_SIM RUNS casino-sim-arguments...
set -euo pipefail
old=$1 new=$2 runs=$3
shift 3
rate() { "$1" "${@:2}" --json --quiet | sed 's/.*"rounds_per_second":\([0-9.e+]*\).*/\1/'; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
olds=() news=()
for ((i = 0; i < runs; ++i)); do
  olds+=("$(rate "$old" "$@")")
  news+=("$(rate "$new" "$@")")
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v o="$(median "${olds[@]}")" -v n="$(median "${news[@]}")" -v args="$*" \
  'BEGIN {printf "%s: old %.3f M/s, new %.3f M/s, new/old %.2f\n", args, o / 1e6, n / 1e6, n / o}'
