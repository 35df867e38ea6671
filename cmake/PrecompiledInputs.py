#!/usr/bin/env python3
"""Keeps the header check's precompiled headers in step with the files they
were made from.

clang refuses a precompiled header once a file it was made from has another
size or time ("has been modified since the precompiled header was built").
A system update replaces such files (libc, Qt, GoogleTest headers) with
files that carry the package's build date, older than the build folder, so
the build itself never sees them as changed and would never make the
precompiled header again. This script compares what each file is now with
what it was when the header was made, whatever the direction of its time.

  PrecompiledInputs.py record --depfile <compiler's depfile> --output <pch>.inputs
      Writes the size and time of every file the depfile names.

  PrecompiledInputs.py check --folder <folder> --stamp <file>
      Rewrites <file> (so that the build makes every precompiled header of
      <folder> again) when it is missing, when a <name>.pch of the folder has
      no <name>.pch.inputs, or when a recorded file changed or is gone;
      otherwise leaves it untouched.
"""

import argparse
import glob
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PlanHeaderCheck import split_make_rules  # noqa: E402


def depfile_prerequisites(path):
    """The prerequisites of the make rules a compiler writes (-MD)."""
    with open(path, encoding="utf-8") as stream:
        return [name for files in split_make_rules(stream.read()) for name in files]


def signature(path):
    """Size and time of a file as clang compares them, or None when it is gone."""
    try:
        status = os.stat(path)
    except OSError:
        return None
    return [status.st_size, status.st_mtime_ns]


def write_whole(path, text):
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as stream:
        stream.write(text)
    os.replace(temporary, path)


def record(arguments):
    inputs = {os.path.abspath(name): signature(name) for name in depfile_prerequisites(arguments.depfile)}
    write_whole(arguments.output, json.dumps(inputs, indent=0, sort_keys=True) + "\n")
    return 0


def changed_input(folder):
    """The first reason the folder's precompiled headers must be made again,
    or None."""
    for precompiled in sorted(glob.glob(os.path.join(folder, "*.pch"))):
        listing = precompiled + ".inputs"
        try:
            with open(listing, encoding="utf-8") as stream:
                inputs = json.load(stream)
        except (OSError, ValueError):
            return f"{precompiled}: the files it was made from are not known"
        for name, recorded in inputs.items():
            if signature(name) != recorded:
                return f"{precompiled}: {name} changed since it was made"
    return None


def check(arguments):
    reason = "first build" if not os.path.exists(arguments.stamp) else changed_input(arguments.folder)
    if reason is not None:
        os.makedirs(os.path.dirname(os.path.abspath(arguments.stamp)), exist_ok=True)
        write_whole(arguments.stamp, reason + "\n")
        if reason != "first build":
            print(f"Making the header check's precompiled headers again: {reason}")
    return 0


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    recording = commands.add_parser("record")
    recording.add_argument("--depfile", required=True)
    recording.add_argument("--output", required=True)
    checking = commands.add_parser("check")
    checking.add_argument("--folder", required=True)
    checking.add_argument("--stamp", required=True)
    arguments = parser.parse_args()
    return record(arguments) if arguments.command == "record" else check(arguments)


if __name__ == "__main__":
    sys.exit(main())
