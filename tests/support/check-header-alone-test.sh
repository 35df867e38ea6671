#!/usr/bin/env bash
# The header check's plan and launcher (cmake/PlanHeaderCheck.py,
# cmake/CheckHeaderAlone.sh) on small headers: a precompiled Qt header is put
# in only where the header includes Qt's QString by itself, so a header that
# forgets an include still fails.
#   check-header-alone-test.sh <python> <plan> <launcher> <clang++> <clang-scan-deps> <compile flags...>
set -u
python="$1"
plan="$2"
launcher="$3"
clang="$4"
scanner="$5"
shift 5
flags=("$@" -std=c++20 -fPIC -Werror)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The precompiled header leaves a mark, so that a check can tell it was used.
printf '#include <QString>\n#define ZK_PRECOMPILED_HEADER_USED 1\n' >"$work/pch.cpp"
bash "$launcher" --precompile "$work/pch.pch" -- "$clang" "${flags[@]}" -o "$work/pch.o" -c "$work/pch.cpp" || exit 1

# case name, expected exit (0 compiles, else fails), the header's text.
names=()
expected=()
add_case() {
  names+=("$1")
  expected+=("$2")
  printf '%s\n' "$3" >"$work/$1.h"
  printf '#include "%s.h"\n' "$1" >"$work/$1.cpp"
}

# Includes QString itself: passes, with the precompiled header.
add_case includes_qstring 0 '#include <QString>
#ifndef ZK_PRECOMPILED_HEADER_USED
#error the precompiled header was not used
#endif
inline QString Name() { return QStringLiteral("x"); }'
# Uses QString but includes only the standard library: the precompiled
# header would declare it, so it must not be used, and the header fails.
add_case forgets_qstring 1 '#include <vector>
inline QString Name() { return {}; }'
# Forgets QString: fails its own check. A header that includes it before
# QString passes, because the precompiled header puts QString first (from
# the text it would fail); the forgetful header is caught by its own check.
add_case forgetful 1 'inline QString Forgetful() { return {}; }'
add_case forgetful_first 0 '#include "forgetful.h"
#include <QString>'

# The plan reads the commands from a compilation database, as the build's.
"$python" - "$work" "${flags[@]}" -- "${names[@]}" >"$work/compile_commands.json" <<'END'
import json, sys
work = sys.argv[1]
separator = sys.argv.index("--")
flags, names = sys.argv[2:separator], sys.argv[separator + 1:]
print(json.dumps([{"directory": work, "file": name + ".cpp",
                   "arguments": ["c++"] + flags + ["-I" + work, "-o", name + ".o", "-c", name + ".cpp"]}
                  for name in names]))
END
"$python" "$plan" --database "$work/compile_commands.json" --checks "$work" --scanner "$scanner" \
  --compiler "$clang" --stamp "$work/plan.stamp" --depfile "$work/plan.d" \
  --offer "QtCore/qstring.h=$work/pch.pch" || exit 1
if ! grep -q -F "$work/forgetful.h" "$work/plan.d"; then
  echo "FAILED: the plan's depfile does not name the headers the checks include"
  failures=$((failures + 1))
fi

for index in "${!names[@]}"; do
  name="${names[$index]}"
  bash "$launcher" -- "$clang" "${flags[@]}" -I"$work" -MD -MT "$name.o" -MF "$work/$name.d" \
    -o "$work/$name.o" -c "$work/$name.cpp" >"$work/$name.out" 2>&1
  status=$?
  if { [ "${expected[$index]}" -eq 0 ] && [ "$status" -ne 0 ]; } ||
    { [ "${expected[$index]}" -ne 0 ] && [ "$status" -eq 0 ]; }; then
    echo "FAILED $name: exit $status, expected $([ "${expected[$index]}" -eq 0 ] && echo success || echo failure)"
    cat "$work/$name.out"
    failures=$((failures + 1))
  fi
done

# A choice that did not change leaves its file alone, so that the check is
# not compiled again.
touch -d '2000-01-01' "$work/includes_qstring.precompiled"
"$python" "$plan" --database "$work/compile_commands.json" --checks "$work" --scanner "$scanner" \
  --compiler "$clang" --stamp "$work/plan.stamp" --depfile "$work/plan.d" \
  --offer "QtCore/qstring.h=$work/pch.pch" || exit 1
if [ "$(stat -c %Y "$work/includes_qstring.precompiled")" != "$(date -d '2000-01-01' +%s)" ]; then
  echo "FAILED: an unchanged choice was written again"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
