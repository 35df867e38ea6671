#!/usr/bin/env bash
# Set-up, build, then run every test once; ends with CTest's summary. A
# test that fails is reported as failed: a test is never run again until it
# passes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR="${ZK_BUILD_DIR:-build}"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 300
