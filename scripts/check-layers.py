#!/usr/bin/env python3
"""Checks that no folder of src/ includes a folder above it.

The folders stand in layers, from the bottom up. A file may include headers of its own folder and
of the folders in the layers below; folders of one layer stand side by side and include nothing of
each other. Only the project's own includes count: #include "folder/name.h".

Usage: scripts/check-layers.py [--root SRC]   (SRC: the folder of the parts, src/ by default)
"""

import argparse
import pathlib
import re
import sys

# The one place of the order, bottom first.
LAYERS = [
    ["platform"],  # the system's services, one header each
    ["profile"],  # the INI store
    ["list_format"],  # the launch list's keys, their table and entries read through the store
    ["autostart", "timeline"],  # starting at login; a run's record drawn: plain C++
    ["system_settings"],  # what runs at login, the desktop's startup programs, machine settings
    ["launcher", "editor"],  # the two programs
]

# Headers that the build makes, which every folder may include.
MADE_BY_THE_BUILD = {"zorvi"}

SOURCE_SUFFIXES = {".h", ".cpp", ".rc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(folder):
    for index, folders in enumerate(LAYERS):
        if folder in folders:
            return index
    return None


def may_include(folder, included):
    """Why folder may not include included; None when it may."""
    if included == folder or included in MADE_BY_THE_BUILD:
        return None
    below, above = layer_of(included), layer_of(folder)
    if below is None:
        return f"{included} is no folder of the layers"
    if below > above:
        return f"{included} stands above {folder}"
    if below == above:
        return f"{included} stands beside {folder}, not below it"
    return None


def problems(root):
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        parts = path.relative_to(root).parts
        name = path.relative_to(root.parent) if root.parent != root else path
        if len(parts) < 2:
            found.append(f"{name}: is in no folder of the layers")
            continue
        folder = parts[0]
        if layer_of(folder) is None:
            found.append(f"{name}: {folder} is no folder of the layers")
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue  # a header beside the file
            why = may_include(folder, match.group(1).split("/", 1)[0])
            if why:
                found.append(f'{name}:{number}: #include "{match.group(1)}": {why}')
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default = pathlib.Path(__file__).resolve().parent.parent / "src"
    parser.add_argument("--root", type=pathlib.Path, default=default)
    root = parser.parse_args().root
    if not root.is_dir():
        print(f"{root}: no such folder", file=sys.stderr)
        return 2
    found = problems(root)
    for problem in found:
        print(problem, file=sys.stderr)
    if found:
        print("The layers, bottom first (scripts/check-layers.py):", file=sys.stderr)
        for folders in LAYERS:
            print("  " + ", ".join(folders), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
