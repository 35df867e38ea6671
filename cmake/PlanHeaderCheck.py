#!/usr/bin/env python3
"""Chooses, for each file of the header check, the precompiled header it is
compiled with.

A header is checked by compiling a file that includes only that header. A
precompiled header may stand in for part of that work only where it declares
nothing the header would not see on its own: each offered precompiled header
is named by the system headers it was compiled from, and it is chosen for a
check only when all of them are among the files the check includes by itself.
The first offer that fits is chosen (offers go from the largest to the
smallest); where none fits, the check is compiled from its text.

What each check includes is listed by clang-scan-deps for all checks in one
run: a few seconds, where the preprocessor run file by file took minutes.

For each check file <name>.cpp the choice is written to <name>.precompiled
(the precompiled header's path, or nothing), and only when it changed, so
that a check is compiled again only when its choice or its text changed. The
depfile names every file read, so the plan is made again when one changes.

  PlanHeaderCheck.py --database <compile_commands.json> --checks <folder>
      --scanner <clang-scan-deps> --compiler <clang++> --stamp <file>
      --depfile <file> [--offer <name>[,<name>...]=<precompiled header>]...
"""

import argparse
import json
import os
import shlex
import subprocess
import sys
import tempfile


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--database", required=True)
    parser.add_argument("--checks", required=True)
    parser.add_argument("--scanner", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--stamp", required=True)
    parser.add_argument("--depfile", required=True)
    parser.add_argument("--offer", action="append", default=[])
    return parser.parse_args()


def check_commands(database, checks, compiler):
    """The compile commands of the check files, with clang as the compiler and
    without their outputs."""
    folder = os.path.join(os.path.realpath(checks), "")
    entries = []
    with open(database, encoding="utf-8") as stream:
        for entry in json.load(stream):
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            if not source.startswith(folder):
                continue
            arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
            listing = [compiler]
            skip = False
            for argument in arguments[1:]:
                if skip:
                    skip = False
                elif argument in ("-o", "-MF", "-MT", "-MQ"):
                    skip = True
                elif argument not in ("-MD", "-MMD"):
                    listing.append(argument)
            entries.append({"directory": entry["directory"], "file": source, "arguments": listing})
    return entries


def split_make_rules(text):
    """Make rules as printed by clang-scan-deps: lists of prerequisites."""
    rules = []
    for rule in text.replace("\\\n", " ").split("\n"):
        if ":" not in rule:
            continue
        target, _, prerequisites = rule.partition(": ")
        if not prerequisites:
            continue
        files = []
        current = ""
        escaped = False
        for character in prerequisites:
            if escaped:
                current += character
                escaped = False
            elif character == "\\":
                escaped = True
            elif character == " ":
                if current:
                    files.append(current)
                current = ""
            else:
                current += character
        if current:
            files.append(current)
        rules.append(files)
    return rules


def included_files(entries, scanner):
    """For each check file, the files it includes."""
    with tempfile.TemporaryDirectory() as work:
        database = os.path.join(work, "compile_commands.json")
        with open(database, "w", encoding="utf-8") as stream:
            json.dump(entries, stream)
        jobs = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
        result = subprocess.run([scanner, "-compilation-database=" + database, "-j", str(jobs)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=False)
    if result.returncode != 0:
        # A check the scanner cannot read is compiled from its text; its
        # compiler run reports the error.
        sys.stderr.write(result.stderr)
    included = {}
    for files in split_make_rules(result.stdout):
        if not files:
            continue
        source = os.path.realpath(files[0])
        included[source] = set(os.path.normpath(path) for path in files)
    return included


def choose(offers, files):
    for names, precompiled in offers:
        if all(any(path.endswith("/" + name) for path in files) for name in names):
            return precompiled
    return ""


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as stream:
            if stream.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".tmp", "w", encoding="utf-8") as stream:
        stream.write(text)
    os.replace(path + ".tmp", path)


def make_escape(path):
    return path.replace("\\", "\\\\").replace(" ", "\\ ").replace("#", "\\#").replace("$", "$$")


def main():
    arguments = parse_arguments()
    offers = []
    for offer in arguments.offer:
        names, _, precompiled = offer.partition("=")
        offers.append((names.split(","), precompiled))
    entries = check_commands(arguments.database, arguments.checks, arguments.compiler)
    included = included_files(entries, arguments.scanner)
    every_file = set()
    for entry in entries:
        files = included.get(entry["file"], set())
        every_file |= files
        write_if_changed(os.path.splitext(entry["file"])[0] + ".precompiled", choose(offers, files))
    with open(arguments.depfile, "w", encoding="utf-8") as stream:
        stream.write(make_escape(arguments.stamp) + ":")
        for path in sorted(every_file):
            stream.write(" \\\n  " + make_escape(path))
        stream.write("\n")
    with open(arguments.stamp, "w", encoding="utf-8") as stream:
        stream.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
