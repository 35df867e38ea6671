#!/usr/bin/env bash
# Set-up, configure and build into ./build (or $ZK_BUILD_DIR), printing how
# long each step took. With --program only the program zk and the library it
# loads are built (and only their packages installed); without it everything:
# the program, the tests, the benchmarks and the header check.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${ZK_BUILD_DIR:-build}"
# Lets ccache reuse objects between checkouts in different folders: paths
# under the checkout are hashed relative to it.
export CCACHE_BASEDIR="$PWD"

# step <name> <command...>: runs the command and prints its time.
step() {
  local name="$1" started ended
  shift
  started=$(date +%s.%N)
  "$@"
  ended=$(date +%s.%N)
  awk -v n="$name" -v a="$started" -v b="$ended" 'BEGIN { printf "build.sh: %-9s %7.1f s\n", n, b - a }'
}

# tests_configured: the build folder is configured with the tests.
tests_configured() {
  [ -f "$BUILD_DIR/build.ninja" ] && ! grep -q '^ZK_TESTS:BOOL=OFF$' "$BUILD_DIR/CMakeCache.txt"
}

if [ "${1:-}" = "--program" ]; then
  step setup bash scripts/setup.sh
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    step configure cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_TESTS=OFF
  fi
  step build cmake --build "$BUILD_DIR" -j "$(nproc)" --target zk
else
  step setup bash scripts/setup.sh --tests
  if ! tests_configured; then
    step configure cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_TESTS=ON
  fi
  step build cmake --build "$BUILD_DIR" -j "$(nproc)"
fi
