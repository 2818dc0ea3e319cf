#!/usr/bin/env bash
# ctest's replay of a fuzz target: fuzz/replay.sh REPLAY solver|compare makes
# the seeds (fuzz/seeds.sh) in a temporary folder and runs the target's replay
# build over those of its kind.
set -euo pipefail
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
"$(dirname "$0")/seeds.sh" "$seeds"
"$1" "$seeds/$2"
