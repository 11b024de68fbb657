#!/usr/bin/env python3
"""Checks that the includes keep to the layers.

Every source folder is a static library declared in the root CMakeLists.txt with
gt_add_library(NAME FOLDERS ... DEPS ...). A file may include headers of its own library and of the
libraries its library declares as dependencies, and only of those; a declared dependency must be
included somewhere (the links match the includes exactly); a library never depends on one of a
higher layer, nor is linked to one outside its gt_add_library line. Test folders may include what
the libraries named in their CMakeLists.txt bring, directly or not, and the test support.

Usage: scripts/check_layers.py [ROOT]      checks the tree (the repository by default)
       scripts/check_layers.py --self-test  shows the check failing on planted faults, for instance:
           echo '#include "scenes/stepswnd.h"' >> profiles/presetswnd.cpp && scripts/check_layers.py
           -> profiles/presetswnd.cpp: includes scenes/stepswnd.h of gtscenes, a higher layer than gtprofiles
"""

import os
import re
import sys
import tempfile

# The layers, lowest first. A library includes only libraries of earlier entries; libraries of one
# entry know nothing of each other. The panel libraries come one per entry, in their order.
LAYERS = [
    ["gtbase"],
    ["gtcore"],
    ["gtftdi"],
    ["gtinterfaces"],
    ["gtspserver", "gtremote", "gteffectsengine", "gttools"],
    ["gtwidgets"],
    ["gtprofiles"],
    ["gtfixtures"],
    ["gteffects"],
    ["gtscenes"],
    ["gtstandalone"],
    ["gttoolswnd"],
    ["gtapp"],
]
RANK = {lib: rank for rank, group in enumerate(LAYERS) for lib in group}

SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SKIPPED_DIRS = {"build", ".git", "resources"}


def strip_comments(text):
    return re.sub(r"#[^\n]*", "", text)


def parse_libraries(cmake_text):
    """{library: (folders, deps)} of the gt_add_library lines, and the target_link_libraries
    calls made on them elsewhere."""
    text = strip_comments(cmake_text)
    libs = {}
    for match in re.finditer(r"gt_add_library\s*\(([^)]*)\)", text):
        words = match.group(1).split()
        name, folders, deps, current = words[0], [], [], None
        for word in words[1:]:
            if word in ("FOLDERS", "DEPS"):
                current = word
            elif current == "FOLDERS":
                folders.append(word)
            elif current == "DEPS":
                deps.append(word)
        libs[name] = (folders, deps)
    extra_links = []
    for match in re.finditer(r"target_link_libraries\s*\(\s*(\S+)", text):
        if match.group(1) in libs:
            extra_links.append(match.group(1))
    return libs, extra_links


def library_of(path, folder_to_lib):
    """The library of a file: its folder's, else that of the nearest declared folder above it."""
    folder = os.path.dirname(path)
    while folder:
        if folder in folder_to_lib:
            return folder_to_lib[folder]
        folder = os.path.dirname(folder)
    return None


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = [d for d in dirnames if d not in SKIPPED_DIRS and not d.startswith(".")]
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel_dir, name))


def includes_of(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def support_links(root):
    """{library: linked gt libraries} of the test support libraries (tests/support/CMakeLists.txt)."""
    path = os.path.join(root, "tests", "support", "CMakeLists.txt")
    links = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            text = strip_comments(f.read())
        for match in re.finditer(r"target_link_libraries\s*\(\s*(\S+)([^)]*)\)", text):
            links.setdefault(match.group(1), []).extend(re.findall(r"\bgt\w+", match.group(2)))
    return links


def closure(libs, names, support=None):
    """The folder libraries that names bring, directly or through others."""
    support = support or {}
    seen, todo = set(), list(names)
    while todo:
        lib = todo.pop()
        if lib in seen:
            continue
        seen.add(lib)
        todo.extend(libs[lib][1] if lib in libs else support.get(lib, []))
    return {lib for lib in seen if lib in libs}


def check(root):
    """The faults found under root, one text each."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        libs, extra_links = parse_libraries(f.read())
    faults = []
    folder_to_lib = {}
    for lib, (folders, deps) in libs.items():
        if lib not in RANK:
            faults.append(f"CMakeLists.txt: {lib} has no place in the layers of scripts/check_layers.py")
        for folder in folders:
            folder_to_lib[folder] = lib
    for lib in extra_links:
        faults.append(f"CMakeLists.txt: {lib} is linked outside its gt_add_library line")
    for lib, (folders, deps) in libs.items():
        for dep in deps:
            if dep in libs and RANK.get(dep, -1) >= RANK.get(lib, -1):
                faults.append(f"CMakeLists.txt: {lib} links {dep}, which is not below it")

    used = {lib: set() for lib in libs}
    support = support_links(root)
    test_links = {}
    for path in source_files(root):
        parts = path.split(os.sep)
        is_test = parts[0] in ("tests", "bench")
        if is_test:
            # A test folder (or the benchmarks) may use what its own CMakeLists.txt links.
            folder = os.path.join(*parts[:2]) if parts[0] == "tests" and len(parts) > 2 else parts[0]
            if folder not in test_links:
                cmake = os.path.join(root, folder, "CMakeLists.txt")
                named = []
                if os.path.exists(cmake):
                    with open(cmake, encoding="utf-8") as f:
                        named = re.findall(r"\bgt\w+", strip_comments(f.read()))
                test_links[folder] = closure(libs, named, support)
            allowed = test_links[folder]
            for header in includes_of(root, path):
                if "/" not in header or header.split("/")[0] in ("tests", "bench"):
                    continue
                target = library_of(header, folder_to_lib)
                if target is None or target not in allowed:
                    faults.append(f"{path}: includes {header}, which {folder}/CMakeLists.txt does not link")
            continue
        lib = library_of(path, folder_to_lib)
        if lib is None:
            continue
        deps = set(libs[lib][1])
        for header in includes_of(root, path):
            if "/" not in header:
                faults.append(f"{path}: includes {header} without its folder")
                continue
            target = library_of(header, folder_to_lib)
            if target is None:
                faults.append(f"{path}: includes {header}, which is in no library")
            elif target == lib:
                continue
            elif RANK.get(target, -1) >= RANK.get(lib, -1):
                faults.append(f"{path}: includes {header} of {target}, a higher layer than {lib}"
                              if RANK.get(target, -1) > RANK.get(lib, -1) else
                              f"{path}: includes {header} of {target}, of the same layer as {lib}")
            elif target not in deps:
                faults.append(f"{path}: includes {header} of {target}, which {lib} does not link")
            else:
                used[lib].add(target)
    for lib, (folders, deps) in libs.items():
        for dep in deps:
            if dep in libs and dep not in used[lib]:
                faults.append(f"CMakeLists.txt: {lib} links {dep} but includes none of its headers")
    return faults


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def self_test():
    """A small tree that passes, then one planted fault at a time, each of which must be found."""
    cmake = """
gt_add_library(gtbase FOLDERS base DEPS Qt6::Core)
gt_add_library(gtcore FOLDERS files model DEPS gtbase)
gt_add_library(gtwidgets FOLDERS widgets DEPS gtcore)
gt_add_library(gtprofiles FOLDERS profiles DEPS gtwidgets)
gt_add_library(gtscenes FOLDERS scenes DEPS gtprofiles)
"""
    files = {
        "base/clock.h": "#pragma once\n",
        "model/show.h": '#include "base/clock.h"\n',
        "widgets/panelhost.h": '#include "model/show.h"\n',
        "profiles/presetswnd.cpp": '#include "widgets/panelhost.h"\n#include "profiles/presetswnd.h"\n',
        "profiles/presetswnd.h": "#pragma once\n",
        "scenes/stepswnd.cpp": '#include "profiles/presetswnd.h"\n',
        "tests/scenes/CMakeLists.txt": "gt_add_tests(scenes LIBS gtscenes)\n",
        "tests/scenes/tst_steps.cpp": '#include "model/show.h"\n#include "tests/support/fake.h"\n',
    }
    planted = [
        ("an upward include in the panel order", "profiles/presetswnd.cpp", '#include "scenes/stepswnd.h"\n',
         "higher layer"),
        ("an include of an undeclared library", "scenes/stepswnd.cpp", '#include "model/show.h"\n',
         "does not link"),
        ("an include of a library the test does not link", "tests/scenes/tst_steps.cpp",
         '#include "app/gtproject.h"\n', "does not link"),
        ("a dependency nothing includes", "CMakeLists.txt",
         "gt_add_library(gtapp FOLDERS app DEPS gtscenes gtbase)\n", "includes none"),
        ("a link back up", "CMakeLists.txt", "target_link_libraries(gtprofiles INTERFACE gtscenes)\n",
         "outside its gt_add_library"),
    ]
    ok = True
    with tempfile.TemporaryDirectory() as root:
        write(root, "CMakeLists.txt", cmake)
        for path, text in files.items():
            write(root, path, text)
        faults = check(root)
        if faults:
            print("self-test: the clean tree fails:", *faults, sep="\n  ")
            ok = False
        for what, path, line, expected in planted:
            full = os.path.join(root, path)
            with open(full, encoding="utf-8") as f:
                before = f.read()
            write(root, path, before + line)
            faults = check(root)
            write(root, path, before)
            if not any(expected in fault for fault in faults):
                print(f"self-test: {what} is not found: {faults}")
                ok = False
            else:
                print(f"self-test: {what}: {faults[0]}")
    return ok


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return 0 if self_test() else 1
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) or link(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
