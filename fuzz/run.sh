#!/usr/bin/env bash
# Builds the fuzz targets, seeds them from the test cases and runs each for a
# bounded time: fuzz/run.sh [SECONDS-PER-TARGET] (default 60).
# Exits non-zero on the first finding; the input that found it is saved under
# build-fuzz/findings/. Every finding is made a case folder in tests/cases/
# before it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build="build-fuzz"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j --target solver_fuzz compare_fuzz explain_fuzz

# Seeds from the test cases and the examples, made anew each time.
fuzz/seeds.sh "$PWD/$build/seeds"
mkdir -p "$build/corpus/solver" "$build/corpus/compare" "$build/corpus/explain" "$build/findings"

for target in solver compare explain; do
  echo "== ${target}_fuzz for ${seconds} s"
  # The corpus grows across runs on one machine; the seeds are read each time.
  "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/${target}-" \
    "$build/corpus/$target" "$build/seeds/$target" 2>"$build/${target}_fuzz.log" \
    || { tail -n 40 "$build/${target}_fuzz.log"; echo "${target}_fuzz: finding, see $build/findings/"; exit 1; }
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$build/${target}_fuzz.log"
done
