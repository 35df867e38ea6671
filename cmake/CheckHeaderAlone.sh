#!/usr/bin/env bash
# Compiler launcher of the header check: compiles one header's check file
# (a file that includes only that header) with a precompiled header when one
# can stand in for part of what the header includes on its own, else as it is.
#
#   CheckHeaderAlone.sh [--compiler <from> <to>] [--precompile <file> [--record <python> <script>]]
#                       -- <compile command...>
#
# --compiler: the argument <from> of the compile command (the build's
# compiler) is replaced by <to>. The check is compiled with clang, whose
# precompiled headers are read lazily: a large one costs little to load.
#
# --precompile: the compile command's source lists system headers; it is
# compiled as a header into <file>, a precompiled header of the check, with
# the check's own flags. The object file the build expects is left empty.
# With --record, <script> (cmake/PrecompiledInputs.py) then writes the size
# and time of every file it was made from, from the compiler's depfile, into
# <file>.inputs, so that a build can tell when one of them was replaced.
#
# Otherwise the check file <name>.cpp is compiled with the precompiled header
# whose path cmake/PlanHeaderCheck.py wrote into <name>.precompiled, if any.
set -euo pipefail

from=""
to=""
precompile=""
recorder=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  case "$1" in
    --compiler)
      from="$2"
      to="$3"
      shift 3
      ;;
    --precompile)
      precompile="$2"
      shift 2
      ;;
    --record)
      recorder=("$2" "$3")
      shift 3
      ;;
    *)
      echo "CheckHeaderAlone.sh: unknown option $1" >&2
      exit 2
      ;;
  esac
done
if [ $# -le 1 ]; then
  echo "CheckHeaderAlone.sh: no compile command after --" >&2
  exit 2
fi
shift

command=()
for argument in "$@"; do
  if [ -n "$from" ] && [ "$argument" = "$from" ]; then
    command+=("$to")
    from=""
  else
    command+=("$argument")
  fi
done

# The source is the argument after -c, the object file the one after -o,
# the compiler's depfile the one after -MF.
source=""
object=""
depfile=""
previous=""
for argument in "${command[@]}"; do
  case "$previous" in
    -c) source="$argument" ;;
    -o) object="$argument" ;;
    -MF) depfile="$argument" ;;
  esac
  previous="$argument"
done
if [ -z "$source" ] || [ -z "$object" ]; then
  echo "CheckHeaderAlone.sh: no source (-c) or object file (-o) in the compile command" >&2
  exit 2
fi

if [ -n "$precompile" ]; then
  # The source is compiled as a header into <file>; the object file the
  # build expects is left empty.
  compile=()
  previous=""
  for argument in "${command[@]}"; do
    if [ "$argument" != "-c" ] && [ "$argument" != "-o" ] && [ "$previous" != "-c" ] && [ "$previous" != "-o" ]; then
      compile+=("$argument")
    fi
    previous="$argument"
  done
  "${compile[@]}" -x c++-header "$source" -o "$precompile.tmp"
  mv -f "$precompile.tmp" "$precompile"
  if [ ${#recorder[@]} -gt 0 ]; then
    if [ -z "$depfile" ]; then
      echo "CheckHeaderAlone.sh: --record needs the compiler's depfile (-MF)" >&2
      exit 2
    fi
    "${recorder[@]}" record --depfile "$depfile" --output "$precompile.inputs"
  fi
  : >"$object"
  exit 0
fi

chosen=""
if [ -f "${source%.cpp}.precompiled" ]; then
  chosen=$(<"${source%.cpp}.precompiled")
fi
if [ -n "$chosen" ]; then
  exec "${command[@]}" -include-pch "$chosen"
fi
exec "${command[@]}"
