#!/usr/bin/env bash
# The header check's launcher (cmake/CheckHeaderAlone.sh) on small headers: a
# precompiled Qt header is put in only where the header includes Qt's
# QString by itself, so a header that forgets an include still fails.
#   check-header-alone-test.sh <launcher> <compiler> <compile flags...>
set -u
launcher="$1"
compiler="$2"
shift 2
flags=("$@" -std=c++20 -fPIC -Werror -Winvalid-pch)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The precompiled header; its text is then replaced by an error, so that a
# check passes with it only when the compiled form was used.
printf '#include <QString>\n' >"$work/pch.h"
"$compiler" "${flags[@]}" -x c++-header "$work/pch.h" -o "$work/pch.h.gch" || exit 1
printf '#error the text of the precompiled header was read\n' >"$work/pch.h"

# case name, expected exit (0 compiles, else fails), the header's text.
check() {
  local name="$1" expected="$2" text="$3"
  printf '%s\n' "$text" >"$work/$name.h"
  printf '#include "%s.h"\n' "$name" >"$work/$name.cpp"
  bash "$launcher" "QtCore/qstring.h=$work/pch.h" -- \
    "$compiler" "${flags[@]}" -I"$work" -MD -MT "$name.o" -MF "$work/$name.d" -o "$work/$name.o" -c "$work/$name.cpp" \
    >"$work/$name.out" 2>&1
  local status=$?
  if { [ "$expected" -eq 0 ] && [ "$status" -ne 0 ]; } || { [ "$expected" -ne 0 ] && [ "$status" -eq 0 ]; }; then
    echo "FAILED $name: exit $status, expected $([ "$expected" -eq 0 ] && echo success || echo failure)"
    cat "$work/$name.out"
    failures=$((failures + 1))
  fi
}

# Includes QString itself: passes, with the compiled header if that is put
# in (its text is never read).
check includes_qstring 0 '#include <QString>
inline QString Name() { return QStringLiteral("x"); }'
# Uses QString but includes only the standard library: the compiled header
# would declare it, so it must not be used, and the header fails.
check forgets_qstring 1 '#include <vector>
inline QString Name() { return {}; }'
# Forgets QString: fails its own check. A header that includes it before
# QString passes, because the compiled header puts QString first (from the
# text it would fail); the forgetful header is caught by its own check.
check forgetful 1 'inline QString Forgetful() { return {}; }'
check forgetful_first 0 '#include "forgetful.h"
#include <QString>'

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
