#!/usr/bin/env bash
# Static checks, all of which must come back clean: clang-format (the committed
# .clang-format, no changes), clang-tidy (the committed .clang-tidy files, no
# findings), cppcheck (no findings but those switched off, with reasons, in
# .cppcheck-suppressions), shellcheck on the shell scripts (each check switched
# off where it is, with its reason beside it) and groff on the manual page (no
# warning at all). Each source is checked with the flags of the build
# that compiles it: the program and the tests from build/, the benchmarks from
# build-bench/, the fuzzers from build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -B build >/dev/null
cmake -B build-bench -DAPSP_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --preset fuzz >/dev/null

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== clang-tidy"
# clang-tidy counts the warnings it hid in system headers on standard error; only findings matter.
tidy() { clang-tidy --quiet -p "$1" "$2" 2>/dev/null; }
export -f tidy
git ls-files 'src/*.cpp' 'tests/*.cpp' | grep -v '^src/platform/windows.cpp$' |
  xargs -P "$(nproc)" -I{} bash -c 'tidy build {}'
git ls-files 'bench/*.cpp' 'bench/*.c' | xargs -P "$(nproc)" -I{} bash -c 'tidy build-bench {}'
# The Windows calls with the cross build's flags, on MinGW's C and C++ headers
# (clang keeps its own compiler headers: GCC's intrinsics are not clang's).
if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  cmake --preset windows >/dev/null
  windows_args=(--extra-arg=--target=x86_64-w64-mingw32)
  while read -r dir; do
    windows_args+=("--extra-arg=-isystem$dir")
  done < <(x86_64-w64-mingw32-g++-posix -xc++ -E -v - </dev/null 2>&1 |
    sed -n '/search starts here/,/End of search/p' | grep '^ /' | grep -v 'mingw32/[^/]*/include\(-fixed\)\?$')
  clang-tidy --quiet -p build-windows src/platform/windows.cpp "${windows_args[@]}" 2>/dev/null
else
  echo "lint: no MinGW compiler, so src/platform/windows.cpp is not checked" >&2
fi
git ls-files 'fuzz/*.cpp' | xargs -P "$(nproc)" -I{} bash -c 'tidy build-fuzz {}'

echo "== cppcheck"
for build in build build-bench build-fuzz; do
  cppcheck --quiet --error-exitcode=1 --enable=warning,style,performance,portability \
    --library=googletest --library=posix --suppressions-list=.cppcheck-suppressions \
    --project="$build/compile_commands.json"
done
echo "== shellcheck"
git ls-files '*.sh' .ci/run tools/setup | xargs shellcheck

echo "== manual page"
warnings=$(groff -man -ww -z apsp.1 2>&1)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }

echo "lint: clean"
