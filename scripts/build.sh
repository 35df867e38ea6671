#!/usr/bin/env bash
# Set-up, configure and build everything into ./build (or $ZK_BUILD_DIR),
# printing how long each step took.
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

step setup bash scripts/setup.sh
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  step configure cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
step build cmake --build "$BUILD_DIR" -j "$(nproc)"
