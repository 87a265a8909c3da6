#!/usr/bin/env python3
"""Checks that the program's folders stay one-way layers.

Each folder may include headers of its own folder and of the folders below it in LAYERS, never of
one above: the lower layers reach the upper ones only through what is handed down to them (the
shell through actions/shell_link.h). A file the folder's sources.cmake lists as PICTROVE_PORTABLE
includes no Win32 header, not even through a header of the program. Every folder with a
sources.cmake that adds to the program's source lists must have its place in LAYERS.

  check_layers.py [ROOT]     checks the tree at ROOT (default: the tree this script is in)
  check_layers.py --self-test  shows on a small made-up tree that each rule catches its fault
"""
import os
import re
import sys
import tempfile

# Bottom first. res/ holds only the resource ids; settings/ the settings record and its store.
LAYERS = ["res", "settings", "core", "actions", "capture", "adjust", "pages", "shell"]

WIN32_HEADERS = {"windows.h", "commctrl.h", "commdlg.h", "shellapi.h", "winspool.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes_of(path):
    """(line number, quoted?, name) of every #include of a file."""
    found = []
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                found.append((number, match.group(1) == '"', match.group(2)))
    return found


def lists_program_sources(root, folder):
    """Whether a folder's sources.cmake adds files to the program (not, say, to the benchmarks)."""
    path = os.path.join(root, folder, "sources.cmake")
    if not os.path.isfile(path):
        return False
    with open(path, encoding="utf-8") as text:
        return re.search(r"list\(APPEND PICTROVE_", text.read()) is not None


def portable_sources(root, folder):
    """The files a folder's sources.cmake lists under PICTROVE_PORTABLE."""
    listed = []
    path = os.path.join(root, folder, "sources.cmake")
    with open(path, encoding="utf-8") as text:
        content = text.read()
    for block in re.finditer(r"list\(APPEND PICTROVE_PORTABLE(.*?)\)", content, re.S):
        listed.extend(name for name in block.group(1).split() if not name.startswith("#"))
    return listed


def check(root):
    """The faults of the tree at root, one text each."""
    faults = []
    with_sources = sorted(name for name in os.listdir(root) if lists_program_sources(root, name))
    for folder in with_sources:
        if folder not in LAYERS:
            faults.append(f"{folder}/ has no place among the layers {LAYERS}")
    files = {}
    for folder in LAYERS:
        directory = os.path.join(root, folder)
        if not os.path.isdir(directory):
            continue
        for name in sorted(os.listdir(directory)):
            if name.endswith((".cpp", ".h")):
                files[f"{folder}/{name}"] = includes_of(os.path.join(directory, name))

    for path, found in files.items():
        own = LAYERS.index(path.split("/")[0])
        for number, quoted, name in found:
            if not quoted or "/" not in name:
                continue
            folder = name.split("/")[0]
            if folder in LAYERS and LAYERS.index(folder) > own:
                faults.append(f"{path}:{number}: includes {name}, a layer above {path.split('/')[0]}/")

    # Which of the program's files reach a Win32 header, directly or through its own headers.
    reaches = {}

    def reaches_win32(path, seen):
        if path in reaches:
            return reaches[path]
        if path in seen or path not in files:
            return None
        seen.add(path)
        for _, quoted, name in files[path]:
            if not quoted and name.lower() in WIN32_HEADERS:
                reaches[path] = name
                return name
            if quoted:
                through = reaches_win32(name, seen)
                if through:
                    reaches[path] = f"{name} -> {through}"
                    return reaches[path]
        reaches[path] = None
        return None

    for folder in with_sources:
        for path in portable_sources(root, folder):
            if path not in files:
                faults.append(f"{folder}/sources.cmake lists {path}, which is not there")
                continue
            through = reaches_win32(path, set())
            if through:
                faults.append(f"{path}: portable, yet includes a Win32 header ({through})")
    return faults


def self_test():
    """Each rule, on a made-up tree: a clean tree passes, every planted fault is named."""
    def tree(files):
        root = tempfile.mkdtemp(prefix="pictrove-layers-")
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        return root

    clean = {
        "core/sources.cmake": "list(APPEND PICTROVE_PORTABLE\n  core/a.cpp\n)\nlist(APPEND PICTROVE_WIN32\n  core/w.cpp\n)\n",
        "core/a.h": "#include <cstdint>\n",
        "core/a.cpp": '#include "core/a.h"\n#include "settings/s.h"\n',
        "core/w.cpp": "#include <windows.h>\n",
        "settings/s.h": "\n",
        "shell/sources.cmake": "list(APPEND PICTROVE_WIN32\n  shell/m.cpp\n)\n",
        "shell/m.cpp": '#include "core/a.h"\n#include "capture/c.h"\n',
        "capture/c.h": "#include <windows.h>\n",
    }
    failures = []
    faults = check(tree(clean))
    if faults:
        failures.append(f"a clean tree was faulted: {faults}")
    planted = [
        ({"core/a.cpp": '#include "core/a.h"\n#include "shell/m.h"\n', "shell/m.h": "\n"},
         "core/a.cpp:2: includes shell/m.h, a layer above core/"),
        ({"core/a.h": '#include "core/b.h"\n', "core/b.h": "#include <Windows.h>\n"},
         "core/a.cpp: portable, yet includes a Win32 header (core/a.h -> core/b.h -> Windows.h)"),
        ({"extra/sources.cmake": "list(APPEND PICTROVE_WIN32\n)\n"}, "extra/ has no place among the layers"),
        ({"core/sources.cmake": "list(APPEND PICTROVE_PORTABLE\n  core/gone.cpp\n)\n"},
         "core/sources.cmake lists core/gone.cpp, which is not there"),
    ]
    for change, expected in planted:
        faults = check(tree({**clean, **change}))
        if not any(fault.startswith(expected) for fault in faults):
            failures.append(f"not caught: {expected!r}; found {faults}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def main(arguments):
    if arguments == ["--self-test"]:
        return self_test()
    root = arguments[0] if arguments else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) or source list(s) break the layers, bottom first: {' < '.join(LAYERS)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
