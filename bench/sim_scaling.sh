#!/usr/bin/env bash
# Parallel efficiency of two casino-sim builds: slot runs at 1, 2, 4 and 8 threads, each T
# playing 3,000,000 x T spins, builds and thread counts taking turns round after round (so a
# change in the machine's load falls on all of them); prints the median rate of each and its
# efficiency, rate at T / (T x rate at 1 thread), with the load average before and after.
# usage: bench/sim_scaling.sh OLD_CASINO_SIM NEW_CASINO_SIM ROUNDS
set -euo pipefail
old=$1 new=$2 rounds=$3
raw=$(mktemp)
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < rounds; ++i)); do
  for t in 1 2 4 8; do
    for which in old new; do
      bin=$old
      [[ $which == new ]] && bin=$new
      rate=$("$bin" slot --spins $((3000000 * t)) --threads $t --seed 1 --json --quiet |
        sed 's/.*"rounds_per_second":\([0-9.e+]*\).*/\1/')
      echo "$which $t $rate" >> "$raw"
    done
  done
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
for which in old new; do
  for t in 1 2 4 8; do
    awk -v w=$which -v t=$t '$1 == w && $2 == t {print $3}' "$raw" | sort -g |
      awk -v w=$which -v t=$t '{v[NR] = $1} END {print w, t, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
  done
done | awk '{rate[$1, $2] = $3} END {
  for (b = 0; b < 2; ++b) {
    w = b == 0 ? "old" : "new"
    printf "%s:", w
    for (t = 1; t <= 8; t *= 2) printf "  %d: %.2f M/s (%.2f)", t, rate[w, t] / 1e6, rate[w, t] / (t * rate[w, 1])
    printf "\n"
  }
}'
rm -f "$raw"
