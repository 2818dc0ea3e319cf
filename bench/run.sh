#!/usr/bin/env bash
# The worst-case run against its floors: bench/run.sh [PAIRS] (default 41).
# Builds a Release apsp and two floor programs: floor.c, which does only the
# run's unavoidable I/O with plain read() and write(), and stream_floor.cpp,
# which does the same I/O under the program's rules (formatted extraction from
# std::cin, a flush per line through std::cout, std::getline). Makes the heaviest
# input the format allows (a complete graph of 101 vertices, Show-path) with
# random weights 1..100 and 1..1000000, and a golden.txt equal to the report,
# then prints for apsp and for the stream floor: the median wall time over
# paired runs alternating with the floor, the median ratio to the floor, and
# the instructions of one run (callgrind's total); then runs the micro-benchmarks of the steps.
# Prints figures only; it never fails on a time.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-41}
work=build-release/bench

cmake -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release -j --target apsp apsp_bench stream_floor >/dev/null
mkdir -p "$work"
cc -O2 -o "$work/floor" bench/floor.c
cc -O2 -o "$work/pair" bench/pair.c
apsp=$PWD/build-release/apsp
stream_floor=$PWD/build-release/bench/stream_floor

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

printf '%-12s %-13s %10s %10s %7s %14s\n' weights program time floor ratio instructions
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
  for program in "$apsp" "$stream_floor"; do
    read -r floor_ms _ ms _ ratio < <(cd "$dir" && ../pair "$pairs" ../floor "$program")
    printf '%-12s %-13s %7s ms %7s ms %7s %14s\n' "1..$max_weight" "$(basename "$program")" "$ms" "$floor_ms" \
      "$ratio" "$(cd "$dir" && instructions "$program")"
  done
  printf '%-12s %-13s %10s %10s %7s %14s\n' "1..$max_weight" floor.c "" "" "" "$(cd "$dir" && instructions ../floor)"
done

echo
build-release/bench/apsp_bench
