#!/usr/bin/env bash
# Builds the engine and its tests with the address and undefined-behaviour
# sanitizers into a build folder of its own (./build-sanitizers, or
# $ZK_SANITIZER_BUILD_DIR) and runs those tests; the first finding fails the
# test it happens in. Run it whenever an engine folder changes.
#
# Leak reports are off by default (singletons live until the process ends);
# ASAN_OPTIONS from the environment replaces the defaults below.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${ZK_SANITIZER_BUILD_DIR:-build-sanitizers}"
export CCACHE_BASEDIR="$PWD"

# The engine folders whose tests run here: everything below the windows.
ENGINE=(platform foundation datacore storage ledger translation xsd declarations backup siblingimport)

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
# the ordinary build holds the warnings at zero, this one does not fail on them.
cmake -S . -B "$BUILD_DIR" -DZK_WARNINGS_ARE_ERRORS=OFF > /dev/null

# The test executables bring what they load (the translation library, stubs).
targets=()
for folder in "${ENGINE[@]}"; do targets+=("zk_${folder}_tests"); done
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
labels=$(IFS='|'; echo "${ENGINE[*]}")
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600 -L "^(${labels})\$"
