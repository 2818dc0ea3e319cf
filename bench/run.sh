#!/usr/bin/env bash
# The heaviest runs against their floors: bench/run.sh [PAIRS] (default 41).
# Builds a Release apsp and two floor programs: floor.c, which does only the
# run's unavoidable I/O with plain read() and write(), and stream_floor.cpp,
# which does the same I/O under the program's rules (formatted extraction from
# std::cin, one write and one flush per line through std::cout's buffer, the
# comparison reading both file streams in blocks). Makes the heaviest input the
# format allows (a complete graph of 101 vertices, Show-path) with random
# weights 1..100 and 1..1000000, and one other shape (5% of the edges, weights
# 1..100, Hide-path), each with a golden.txt equal to the report, then prints
# for apsp and for the stream floor: the median wall time over paired runs
# alternating with floor.c, the median ratio to it with the spread of the
# ratios (lowest and highest quarter), and the instructions of one run
# (callgrind's total). Then the peak resident size of apsp comparing a
# golden.txt of the report followed by 100 MB of empty lines, and a golden.txt
# of one 1 GB line; then each shape's run with golden.txt damaged in each way
# the random-damage test damages it (bench/damage.awk), against the matching
# run; and the micro-benchmarks of the steps.
# Prints figures only; it never fails on a time.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-41}
work=build-release/bench

cmake -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DAPSP_BENCH=ON >/dev/null
# floor, pair and peak land in $work, beside the shapes' folders.
cmake --build build-release -j --target apsp apsp_bench stream_floor bench_floor bench_pair bench_peak >/dev/null
mkdir -p "$work"
apsp=$PWD/build-release/apsp
stream_floor=$PWD/build-release/bench/stream_floor

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# make_graph DIR MAX_WEIGHT DENSITY MODE
make_graph() {
  rm -rf "$1" && mkdir -p "$1"
  awk -v n=101 -v w="$2" -v d="$3" -v mode="$4" 'BEGIN {
    srand(20261220); print n
    for (i = 0; i < n; ++i) {
      row = ""
      for (k = 0; k < n; ++k) row = row (k ? " " : "") (i == k || rand() >= d ? 0 : 1 + int(rand() * w))
      print row
    }
    print mode }' >"$1/in.txt"
  # The first run has no golden.txt yet, and says so on standard error.
  (cd "$1" && "$apsp" >/dev/null 2>&1 && cp out.txt golden.txt && "$apsp" | grep -q 'matches the goden file')
}

printf '%-22s %-13s %10s %10s %7s %15s %14s\n' shape program time floor ratio spread instructions
for shape in "1..100 100 1 Show-path" "1..1000000 1000000 1 Show-path" "5%,1..100,Hide-path 100 0.05 Hide-path"; do
  read -r name max_weight density mode <<<"$shape"
  dir=$work/$(printf %s "$name" | tr -c 'A-Za-z0-9.' -)
  make_graph "$dir" "$max_weight" "$density" "$mode"
  for program in "$apsp" "$stream_floor"; do
    read -r floor_ms _ ms _ ratio low high < <(cd "$dir" && ../pair "$pairs" ../floor "$program")
    printf '%-22s %-13s %7s ms %7s ms %7s %15s %14s\n' "$name" "$(basename "$program")" "$ms" "$floor_ms" \
      "$ratio" "$low..$high" "$(cd "$dir" && instructions "$program")"
  done
  printf '%-22s %-13s %10s %10s %7s %15s %14s\n' "$name" floor.c "" "" "" "" "$(cd "$dir" && instructions ../floor)"
done

# 100 MB of empty lines after the report: they match, so the console stays short.
dir=$work/long-golden
make_graph "$dir" 100 1 Show-path
head -c 100000000 /dev/zero | tr '\0' '\n' >>"$dir/golden.txt"
echo
echo "peak resident size, golden.txt = the report + 100 MB of empty lines: $(cd "$dir" && ../peak "$apsp" 2>/dev/null) KiB"
# One line of 1 GB (sparse zero bytes), which differs and is written whole to
# the console, against the empty report of a single vertex: against the full
# report it would stand in for every later line, and be written 20,200 times.
dir=$work/long-line
rm -rf "$dir" && mkdir -p "$dir"
printf '1\n0\nShow-path\n' >"$dir/in.txt"
: >"$dir/golden.txt"
truncate -s 1000000000 "$dir/golden.txt"
echo "peak resident size, golden.txt = one line of 1 GB: $(cd "$dir" && ../peak "$apsp" 2>/dev/null) KiB"

# Mismatching runs: each shape's golden.txt damaged in each way the
# random-damage test damages it, against the matching run: the median wall
# time (beside floor.c, as above), the instructions and the peak resident size.
echo
printf '%-22s %-24s %9s %6s %14s %6s %9s %6s %8s\n' shape damage time ratio instructions ratio peak ratio console
for shape in "1..100 100" "1..1000000 1000000" "5%,1..100,Hide-path 100"; do
  read -r name _ <<<"$shape"
  dir=$work/$(printf %s "$name" | tr -c 'A-Za-z0-9.' -)
  read -r _ _ match_ms _ < <(cd "$dir" && ../pair "$pairs" ../floor "$apsp")
  match_instructions=$(cd "$dir" && instructions "$apsp")
  match_peak=$(cd "$dir" && ../peak "$apsp" 2>/dev/null)
  for damage in cost-changed pair-dropped hop-replaced longer-route adjacent-swap far-swap duplicate-after \
    duplicate-before junk leading-zero plus-sign long-number self-pair crlf-pair-dropped mark-pair-dropped \
    blank-after-wrong-cost long-line; do
    damaged=$dir-$damage
    rm -rf "$damaged" && mkdir -p "$damaged"
    cp "$dir/in.txt" "$damaged/"
    awk -v kind="$damage" -v n=101 -f bench/damage.awk "$dir/golden.txt" >"$damaged/golden.txt"
    read -r _ _ ms _ < <(cd "$damaged" && ../pair "$pairs" ../floor "$apsp" 2>/dev/null)
    count=$(cd "$damaged" && instructions "$apsp")
    peak=$(cd "$damaged" && ../peak "$apsp" 2>/dev/null)
    lines=$(cd "$damaged" && "$apsp" 2>/dev/null | wc -l)
    printf '%-22s %-24s %6s ms %6.2f %14s %6.2f %6s KiB %6.2f %8s\n' "$name" "$damage" "$ms" \
      "$(echo "$ms / $match_ms" | bc -l)" "$count" "$(echo "$count / $match_instructions" | bc -l)" "$peak" \
      "$(echo "$peak / $match_peak" | bc -l)" "$lines"
  done
done

echo
build-release/bench/apsp_bench
