#!/usr/bin/env bash
# The worst-case run against its floor: bench/run.sh [PAIRS] (default 41).
# Builds a Release apsp and the floor program (floor.c), makes the heaviest
# input the format allows (a complete graph of 101 vertices, Show-path) with
# random weights 1..100 and 1..1000000, and a golden.txt equal to the report,
# then prints for each: the median wall time of apsp and of the floor over
# paired, alternating runs, the median ratio, and the instructions of one run
# of each (callgrind's total); then runs the micro-benchmarks of the steps.
# Prints figures only; it never fails on a time.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-41}
work=build-release/bench

cmake -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release -j --target apsp apsp_bench >/dev/null
mkdir -p "$work"
cc -O2 -o "$work/floor" bench/floor.c
cc -O2 -o "$work/pair" bench/pair.c
apsp=$PWD/build-release/apsp

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

printf '%-18s %10s %10s %7s %14s %14s\n' weights apsp floor ratio "apsp instr" "floor instr"
for max_weight in 100 1000000; do
  dir=$work/weights-1-$max_weight
  rm -rf "$dir" && mkdir -p "$dir"
  awk -v n=101 -v w="$max_weight" 'BEGIN {
    srand(20261220); print n
    for (i = 0; i < n; ++i) {
      row = ""
      for (k = 0; k < n; ++k) row = row (k ? " " : "") (i == k ? 0 : 1 + int(rand() * w))
      print row
    }
    print "Show-path" }' >"$dir/in.txt"
  (cd "$dir" && "$apsp" >/dev/null && cp out.txt golden.txt && "$apsp" | grep -q 'matches the goden file')
  read -r floor_ms _ apsp_ms _ ratio < <(cd "$dir" && ../pair "$pairs" ../floor "$apsp")
  apsp_instr=$(cd "$dir" && instructions "$apsp")
  floor_instr=$(cd "$dir" && instructions ../floor)
  printf '%-18s %7s ms %7s ms %7s %14s %14s\n' "1..$max_weight" "$apsp_ms" "$floor_ms" "$ratio" \
    "$apsp_instr" "$floor_instr"
done

echo
build-release/bench/apsp_bench
