#!/usr/bin/env bash
# Builds the program and every test with the address and undefined-behaviour
# sanitizers into a build folder of its own (./build-sanitizers, or
# $ZK_SANITIZER_BUILD_DIR) and runs every test there: the engine's, the
# windows' (offscreen) and the random walk through the program's windows.
# The first finding fails the test it happens in and prints its report.
#
#   bash scripts/check-sanitizers.sh            build, then run every test
#   bash scripts/check-sanitizers.sh -L '^app$' build, then run only the tests
#                                               CTest's arguments choose
#
# ZK_SANITIZER_JOBS sets how many compilers and tests run side by side (the
# number of cores by default). ZK_WALK_SEEDS (a number, default 12) sets how
# many random walks run besides the walk's fixed seeds, each from a seed of
# its own drawn at the start and printed; ZK_WALK_STEPS their length (default
# 400). A failing walk prints how to replay it.
#
# Leak reports are off by default (singletons live until the process ends);
# ASAN_OPTIONS and UBSAN_OPTIONS from the environment replace the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${ZK_SANITIZER_BUILD_DIR:-build-sanitizers}"
JOBS="${ZK_SANITIZER_JOBS:-$(nproc)}"
export CCACHE_BASEDIR="$PWD"

# step <name> <command...>: runs the command and prints its time.
step() {
  local name="$1" started ended status=0
  shift
  started=$(date +%s.%N)
  "$@" || status=$?
  ended=$(date +%s.%N)
  awk -v n="$name" -v a="$started" -v b="$ended" 'BEGIN { printf "check-sanitizers.sh: %-6s %7.1f s\n", n, b - a }'
  return $status
}

bash scripts/setup.sh --tests
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
# The sanitizers change what the compiler sees and so what it warns about;
# the ordinary build holds the warnings at zero, this one does not fail on
# them. The header check compiles no code that runs: the ordinary build has it.
cmake -S . -B "$BUILD_DIR" -DZK_WARNINGS_ARE_ERRORS=OFF -DZK_HEADER_CHECK=OFF > /dev/null

# Every test program (with what it loads: the program, the translation
# library) and the fuzz corpora's replay; the benchmarks are left out.
targets=$(cmake --build "$BUILD_DIR" --target help | grep -oE '^(zk_[a-z0-9_]+_tests|zk_fuzz_replay):' | tr -d :)
# shellcheck disable=SC2086
step build cmake --build "$BUILD_DIR" -j "$JOBS" --target $targets

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
step tests ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 1500 "$@" || status=$?

# Walks of seeds of their own, side by side; a failing one's output ends with
# the step that set the fault off, and its first line replays it.
walks="${ZK_WALK_SEEDS:-12}"
steps="${ZK_WALK_STEPS:-400}"
if [ $# -eq 0 ] && [ "$walks" -gt 0 ]; then
  logs=$(mktemp -d)
  first=$(( $(od -An -N4 -tu4 /dev/urandom) % 1000000 + 100 ))
  echo "check-sanitizers.sh: $walks walks of $steps steps, seeds $first to $((first + walks - 1))"
  walk() {
    ZK_WALK_SEED="$1" ZK_WALK_STEPS="$steps" "$BUILD_DIR/tests/app/zk_walk_tests" \
      --gtest_filter=RandomWalkTest.Walk > "$logs/$1.log" 2>&1 || { echo "walk of seed $1 failed"; return 1; }
  }
  export -f walk
  export BUILD_DIR steps logs
  if ! step walks bash -c "seq $first $((first + walks - 1)) | xargs -P $JOBS -I{} bash -c 'walk {}'"; then
    status=1
    for log in "$logs"/*.log; do
      if ! grep -q '\[  PASSED  \] 1 test' "$log"; then echo "---- $log"; tail -n 80 "$log"; fi
    done
  fi
  grep -h '^walk: seed .* in ' "$logs"/*.log || true
  rm -rf "$logs"
fi
exit $status
