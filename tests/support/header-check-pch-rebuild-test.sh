#!/usr/bin/env bash
# The header check's precompiled headers are made again when a file they
# were made from is replaced by one with an older time, as a system update
# replaces libc's or Qt's headers: a small project built with the header
# check's own CMake functions and launcher, its "system" header rewritten
# under the existing build folder with a time from before the build, and the
# check compiled again must still pass.
#   header-check-pch-rebuild-test.sh <source folder> <cmake> <clang++>
set -u
source_folder="$1"
cmake="$2"
clang="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/project/system"

printf '#pragma once\nint own_value(int x);\n' >"$work/project/system/own_header.h"
printf '#include <own_header.h>\n' >"$work/project/host.cpp"
printf '#include <own_header.h>\nint use() { return own_value(1); }\n' >"$work/project/check.cpp"
# The plan's choice for the check: the precompiled header.
printf '%s' "$work/build/pch/0.pch" >"$work/project/check.precompiled"
cat >"$work/project/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.25)
project(header_check_pch_rebuild LANGUAGES CXX)
include($source_folder/cmake/HeaderCheckPch.cmake)
include_directories(SYSTEM \${CMAKE_SOURCE_DIR}/system)
zk_header_check_pch_watch(\${CMAKE_BINARY_DIR}/pch)
add_library(host OBJECT host.cpp)
zk_header_check_pch(host \${CMAKE_SOURCE_DIR}/host.cpp \${CMAKE_BINARY_DIR}/pch/0.pch)
add_library(check OBJECT check.cpp)
set_target_properties(check PROPERTIES CXX_COMPILER_LAUNCHER "bash;$source_folder/cmake/CheckHeaderAlone.sh;--")
set_source_files_properties(check.cpp PROPERTIES OBJECT_DEPENDS \${CMAKE_BINARY_DIR}/pch/0.pch)
END

build() {
  "$cmake" --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; return 1; }
}

"$cmake" -S "$work/project" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$clang" >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log"; exit 1; }
build || { echo "FAIL: the first build"; exit 1; }
[ -f "$work/build/pch/0.pch" ] || { echo "FAIL: no precompiled header was made"; exit 1; }
made=$(stat -c %y "$work/build/pch/0.pch")

# Nothing changed: nothing is made again.
build || { echo "FAIL: the second build with nothing changed"; exit 1; }
if grep -q 'Building CXX' "$work/build.log"; then
  echo "FAIL: a build with nothing changed compiled again:"
  cat "$work/build.log"
  exit 1
fi

# The update: another text of another size, with a time from long before the build.
printf '#pragma once\nint own_value(int x, int y = 0);\n' >"$work/project/system/own_header.h"
touch -d '2001-02-03 04:05:06' "$work/project/system/own_header.h"
# A project header changed meanwhile: the check is compiled again.
touch "$work/project/check.cpp"
build || { echo "FAIL: the build after the header was replaced"; exit 1; }
grep -q 'has been modified since the precompiled header' "$work/build.log" \
  && { echo "FAIL: clang refused the precompiled header"; exit 1; }
[ "$(stat -c %y "$work/build/pch/0.pch")" != "$made" ] \
  || { echo "FAIL: the precompiled header was not made again"; exit 1; }

# Another update keeps the header's size and changes only its text and time:
# the time alone must tell that the precompiled header is stale.
made=$(stat -c %y "$work/build/pch/0.pch")
printf '#pragma once\nint own_value(int z, int y = 0);\n' >"$work/project/system/own_header.h"
touch -d '2002-03-04 05:06:07' "$work/project/system/own_header.h"
touch "$work/project/check.cpp"
build || { echo "FAIL: the build after a header of the same size was replaced"; exit 1; }
grep -q 'has been modified since the precompiled header' "$work/build.log" \
  && { echo "FAIL: clang refused the precompiled header after a same-size update"; exit 1; }
[ "$(stat -c %y "$work/build/pch/0.pch")" != "$made" ] \
  || { echo "FAIL: the precompiled header was not made again after a same-size update"; exit 1; }

# A build folder from before the inputs were recorded heals as well.
rm -f "$work/build/pch/0.pch.inputs"
build || { echo "FAIL: the build without the record of the inputs"; exit 1; }
[ -f "$work/build/pch/0.pch.inputs" ] || { echo "FAIL: the inputs were not recorded again"; exit 1; }
echo "PASS"
