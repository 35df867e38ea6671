#!/usr/bin/env bash
# Compiler launcher of the header check: compiles one header's check file
# (a file that includes only that header) with a precompiled header when one
# can stand in for part of what the header includes on its own, else as it is.
#
#   CheckHeaderAlone.sh [--compiler <from> <to>] [--precompile <file>] -- <compile command...>
#
# --compiler: the argument <from> of the compile command (the build's
# compiler) is replaced by <to>. The check is compiled with clang, whose
# precompiled headers are read lazily: a large one costs little to load.
#
# --precompile: the compile command's source lists system headers; it is
# compiled as a header into <file>, a precompiled header of the check, with
# the check's own flags. The object file the build expects is left empty.
#
# Otherwise the check file <name>.cpp is compiled with the precompiled header
# whose path cmake/PlanHeaderCheck.py wrote into <name>.precompiled, if any.
set -euo pipefail

from=""
to=""
precompile=""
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

if [ -n "$precompile" ]; then
  # The object file's name is taken from the command; the header is written
  # in its place, then the object file is left empty.
  object=""
  compile=()
  skip=0
  for argument in "${command[@]}"; do
    if [ "$skip" -eq 1 ]; then
      skip=0
      object="$argument"
      continue
    fi
    case "$argument" in
      -o) skip=1 ;;
      -c) ;;
      *) compile+=("$argument") ;;
    esac
  done
  if [ -z "$object" ]; then
    echo "CheckHeaderAlone.sh: no object file (-o) in the compile command" >&2
    exit 2
  fi
  # The source is the last argument; -x must come before it.
  source="${compile[-1]}"
  unset 'compile[-1]'
  "${compile[@]}" -x c++-header "$source" -o "$precompile.tmp"
  mv -f "$precompile.tmp" "$precompile"
  : >"$object"
  exit 0
fi

# The source is the argument after -c.
source=""
previous=""
for argument in "${command[@]}"; do
  if [ "$previous" = "-c" ]; then
    source="$argument"
  fi
  previous="$argument"
done
chosen=""
if [ -n "$source" ] && [ -f "${source%.cpp}.precompiled" ]; then
  chosen=$(<"${source%.cpp}.precompiled")
fi
if [ -n "$chosen" ]; then
  exec "${command[@]}" -include-pch "$chosen"
fi
exec "${command[@]}"
