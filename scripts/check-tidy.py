#!/usr/bin/env python3
"""Runs clang-tidy with the checks of .clang-tidy over the sources of a configured build; fails on any finding.

    scripts/check-tidy.py [--build build/dev] [--jobs N] [--since REV] [FILE...]

Every translation unit of the build's compile_commands.json is checked, or only the FILEs given, or with --since only
the units that changed since REV or include a header that did. A finding in a header is reported once.
clang cannot read GCC's precompiled headers: each is rebuilt for clang in the build's tidy/ folder.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCES = "platform|core|framework|forms|lookup|pricing|documents|warehouse|issuing|production|shell|styleview|install|programs|tests|bench"
FINDING = re.compile(r"^(/[^:\n]+):(\d+):(\d+): (?:warning|error): (.+) \[([\w.,-]+)\]$", re.MULTILINE)


def clang_tidy():
    tidy = shutil.which("clang-tidy") or sys.exit("clang-tidy is missing: scripts/install-packages.sh test")
    version = re.search(r"version (\d+)", subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout)
    return tidy, shutil.which(f"clang++-{version.group(1)}") if version else None


def compile_arguments(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def clang_headers(entries, folder, clang):
    """Copies each precompiled header that the units force-include into folder, precompiled for clang where it can
    be; answers the unit entries rewritten to include the copies."""
    folder.mkdir(parents=True, exist_ok=True)
    copies = {}
    rewritten = []
    for entry in entries:
        arguments = compile_arguments(entry)
        for index in [i for i, argument in enumerate(arguments) if argument == "-include"]:
            header = Path(arguments[index + 1])
            if header.name != "cmake_pch.hxx":
                continue
            if header not in copies:
                copies[header] = folder / (header.parent.stem + ".hxx")
                shutil.copyfile(header, copies[header])
                if clang:
                    precompile(clang, arguments, copies[header])
            arguments[index + 1] = str(copies[header])
        rewritten.append({"directory": entry["directory"], "file": entry["file"], "arguments": arguments})
    (folder / "compile_commands.json").write_text(json.dumps(rewritten, indent=1))
    return rewritten


def precompile(clang, arguments, header):
    """Precompiles header with a unit's options, which its other units share but for definitions that it lacks."""
    options, skip = [], False
    for argument in arguments[1:]:
        if skip:
            skip = False
        elif argument in ("-o", "-c", "-include"):
            skip = True
        elif argument not in ("-Werror", "-Winvalid-pch"):
            options.append(argument)
    pch = header.with_name(header.name + ".pch")
    pch.unlink(missing_ok=True)
    command = [clang, "-x", "c++-header", *options, "-Wno-pragma-system-header-outside-header", str(header), "-o",
               str(pch)]
    if subprocess.run(command, capture_output=True).returncode != 0:
        pch.unlink(missing_ok=True)  # clang then reads the header itself, which is slower but right


def quoted_includes(path, cache={}):
    if path not in cache:
        try:
            cache[path] = {ROOT / name for name in re.findall(r'^#include "(.+)"', path.read_text(), re.MULTILINE)}
        except OSError:
            cache[path] = set()
    return cache[path]


def touches(unit, changed):
    """Whether the unit or a header it includes, directly or not, is among the changed files."""
    seen, pending = set(), [unit]
    while pending:
        path = pending.pop()
        if path in changed:
            return True
        if path not in seen:
            seen.add(path)
            pending.extend(quoted_includes(path))
    return False


def changed_since(revision):
    git = ["git", "-C", str(ROOT)]
    names = subprocess.run(git + ["diff", "--name-only", revision], capture_output=True, text=True, check=True).stdout
    names += subprocess.run(git + ["ls-files", "--others", "--exclude-standard"], capture_output=True, text=True,
                            check=True).stdout
    return {ROOT / name for name in names.split()}


def findings_of(tidy, folder, unit):
    result = subprocess.run([tidy, "--quiet", "-p", str(folder), f"--header-filter=^{re.escape(str(ROOT))}/({SOURCES})/",
                             str(unit)], capture_output=True, text=True)
    found = {match.groups() for match in FINDING.finditer(result.stdout)}
    if result.returncode != 0 and not found:
        found.add((str(unit), "1", "1", (result.stderr or result.stdout).strip()[-500:], "clang-tidy-failed"))
    return {finding for finding in found if Path(finding[0]).is_relative_to(ROOT) and "/build/" not in finding[0]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/dev", help="a configured build folder (default build/dev)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="clang-tidy processes at once")
    parser.add_argument("--since", metavar="REV", help="only the units that changed since REV")
    parser.add_argument("files", nargs="*", type=Path)
    arguments = parser.parse_args()

    build = (ROOT / arguments.build).resolve()
    database = build / "compile_commands.json"
    if not database.exists():
        sys.exit(f"{database} is missing: configure the build first")
    entries = [entry for entry in json.loads(database.read_text())
               if not Path(entry["file"]).is_relative_to(ROOT / "build")]
    if arguments.files:
        wanted = {file.resolve() for file in arguments.files}
        entries = [entry for entry in entries if Path(entry["file"]) in wanted]
    if arguments.since:
        changed = changed_since(arguments.since)
        entries = [entry for entry in entries if touches(Path(entry["file"]), changed)]

    started = time.monotonic()
    tidy, clang = clang_tidy()
    folder = build / "tidy"
    units = [Path(entry["file"]) for entry in clang_headers(entries, folder, clang)]
    findings = set()
    with concurrent.futures.ThreadPoolExecutor(max(1, arguments.jobs)) as pool:
        for found in pool.map(lambda unit: findings_of(tidy, folder, unit), units):
            for file, line, column, message, check in sorted(found - findings, key=lambda f: (f[0], int(f[1]))):
                print(f"{Path(file).relative_to(ROOT)}:{line}:{column}: {message} [{check}]", flush=True)
            findings |= found

    files = len({finding[0] for finding in findings})
    print(f"clang-tidy: {len(findings)} findings in {files} files; {len(units)} units checked with "
          f"{arguments.jobs} jobs in {time.monotonic() - started:.0f} s")
    return 1 if findings else 0


sys.exit(main())
