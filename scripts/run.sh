#!/usr/bin/env bash
# Set-up, build the program alone (not the tests), then start it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --program
BUILD_DIR="${ZK_BUILD_DIR:-build}"
if [ -x "$BUILD_DIR/app/zk" ]; then
  exec "$BUILD_DIR/app/zk"
fi
echo "The program $BUILD_DIR/app/zk was not built." >&2
exit 1
