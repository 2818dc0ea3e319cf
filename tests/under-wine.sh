#!/usr/bin/env bash
# Runs a command (the test runner, for the Windows build) beside a Wine of its
# own: a fresh prefix in a temporary folder, and a wineserver started first and
# kept up until the end. A wineserver started by a program's own wine call would
# inherit that call's output pipes and hold them open, so the runner would wait
# on every run; started here with every descriptor on /dev/null, it holds nothing.
# A crash must not be hidden behind the debugger, so winedbg is switched off and
# a crashing program exits with a failure status.
set -euo pipefail
# The Windows build is tested by the native build's runner, which must be built first.
if [ ! -x "$1" ]; then
  echo "under-wine.sh: the native test runner $1 is not built: run cmake -B build && cmake --build build first" >&2
  exit 1
fi
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="winedbg.exe=d"
stop() {
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  rm -rf "$work"
}
mkdir "$WINEPREFIX"
trap stop EXIT
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1
"$@"
