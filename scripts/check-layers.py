#!/usr/bin/env python3
"""Fails when a folder includes one that cmake/layers.txt lists after it."""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LAYERS = [line for line in (ROOT / "cmake/layers.txt").read_text().splitlines() if line and line[0] != "#"]


def layer_of(path):
    """The innermost listed folder that holds the path, or that the header is named after; or None."""
    holders = (layer for layer in LAYERS if path.startswith(layer + "/") or path == layer + ".h")
    return max(holders, key=len, default=None)


def faults():
    for source in sorted({file for layer in LAYERS for file in (ROOT / layer).rglob("*")}):
        if source.suffix not in (".h", ".cpp"):
            continue
        name = source.relative_to(ROOT).as_posix()
        for included in re.findall(r'^\s*#\s*include\s*["<](.+?)[">]', source.read_text(), re.MULTILINE):
            layer = layer_of(included)
            upwards = layer and LAYERS.index(layer) > LAYERS.index(layer_of(name))
            if upwards or included.startswith(("tests/", "bench/", "../")):
                yield f"{name} must not include {included}"


sys.exit("\n".join(faults()) or None)
