#!/usr/bin/env bash
# Compiler launcher of the header check: compiles one header's check file
# (a file that includes only that header) with a precompiled header when one
# can stand in for part of what the header includes on its own, else as it is.
#
#   CheckHeaderAlone.sh <name>=<precompiled header>... -- <compile command...>
#
# Each precompiled header is offered under the name of the one system header
# whose text it starts from ("QtWidgets/qwidget.h", "QtCore/qstring.h",
# "gtest/gtest.h", several joined by "+"). The compile command is first run
# to list the files the check file includes (-M: the preprocessor only), and
# the first offered header all of whose names are among them is used. So a
# precompiled header only declares what the header under check includes by
# itself anyway: a header that forgets an include still fails. The system
# headers come first then, before the project headers the header includes;
# a project header that leans on them is caught by its own check.
set -euo pipefail

offers=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  offers+=("$1")
  shift
done
if [ $# -eq 0 ]; then
  echo "CheckHeaderAlone.sh: no compile command after --" >&2
  exit 2
fi
shift

# The listing command: the compile command without its outputs.
listing=()
skip=0
for argument in "$@"; do
  if [ "$skip" -eq 1 ]; then
    skip=0
    continue
  fi
  case "$argument" in
    -o | -MT | -MF | -MQ) skip=1 ;;
    -c | -MD | -MMD) ;;
    *) listing+=("$argument") ;;
  esac
done

# One included file a line.
included=$("${listing[@]}" -M -MT check | tr ' ' '\n' | grep -v -x -e '' -e '\\' -e 'check:')
chosen=""
for offer in "${offers[@]}"; do
  names="${offer%%=*}"
  header="${offer#*=}"
  found=1
  IFS='+' read -r -a parts <<<"$names"
  for part in "${parts[@]}"; do
    if ! grep -q -E "/${part//./\\.}\$" <<<"$included"; then
      found=0
      break
    fi
  done
  if [ "$found" -eq 1 ]; then
    chosen="$header"
    break
  fi
done

if [ -n "$chosen" ]; then
  # A compiled header that does not fit is an error, not a slow check.
  exec "$@" -include "$chosen" -fpch-preprocess -Winvalid-pch
fi
exec "$@"
