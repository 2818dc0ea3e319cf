#!/usr/bin/env bash
# Makes the fuzz targets' seeds from the test cases and the examples:
# fuzz/seeds.sh FOLDER fills FOLDER/solver with every in.txt, and
# FOLDER/compare with every pair of out.txt (the expected one, or the one left
# by an earlier run) and golden.txt, behind the two-byte length of out.txt and
# a block size of 3 bytes, and FOLDER/explain with every in.txt and golden.txt
# (behind the two-byte length of in.txt and a byte 0, golden.txt as it is), and
# every in.txt with a short script of edits to its report (a byte 1, then
# swaps, drops and repeats of lines). fuzz/run.sh and ctest's replays both
# start from them.
set -euo pipefail
seeds=$1
cd "$(dirname "$0")/.."
rm -rf "$seeds"
mkdir -p "$seeds/solver" "$seeds/compare" "$seeds/explain"
for dir in tests/cases/*/ examples/ examples/*/; do
  name=$(basename "$dir")
  [ -f "$dir/in.txt" ] && cp "$dir/in.txt" "$seeds/solver/$name"
  out=/dev/null
  [ -f "$dir/old-out.txt" ] && out="$dir/old-out.txt"
  [ -f "$dir/expect-out.txt" ] && out="$dir/expect-out.txt"
  golden=/dev/null
  [ -f "$dir/golden.txt" ] && golden="$dir/golden.txt"
  length=$(( $(wc -c <"$out") & 0xffff ))
  # shellcheck disable=SC2059 # the format is built on purpose: it holds the length's two bytes as octal escapes
  { printf "\\$(printf %03o $((length & 0xff)))\\$(printf %03o $((length >> 8)))\\002"; cat "$out" "$golden"; } \
    >"$seeds/compare/$name"
  if [ -f "$dir/in.txt" ]; then
    length=$(( $(wc -c <"$dir/in.txt") & 0xffff ))
    # shellcheck disable=SC2059 # as above
    header="\\$(printf %03o $((length & 0xff)))\\$(printf %03o $((length >> 8)))"
    # shellcheck disable=SC2059 # as above
    { printf "$header"; cat "$dir/in.txt"; printf '\000'; cat "$golden"; } >"$seeds/explain/$name"
    # A swap of records, a dropped line, a repeated line, a changed byte, an inserted blank line.
    # shellcheck disable=SC2059 # as above
    { printf "$header"; cat "$dir/in.txt"; printf '\001\003\000\002\001\004\000\002\001\005\004\002\003\005\001\006'; } \
      >"$seeds/explain/$name-edited"
  fi
done
