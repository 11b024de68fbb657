#!/usr/bin/env python3
"""Finds the program's C++ files that .clang-format would change.

The files checked are the C++ sources and headers under the source root, except build trees (build/
and any folder holding a CMakeCache.txt), hidden folders and generated files, which their generator
lays out. Formatting is clang-format 14's, as Debian 12 packages it (scripts/setup installs it):
other versions lay the same code out differently, so no other version is used. Exit code 1 when a
file would change.

Usage: scripts/check_format.py [ROOT]        lists the files that would change (the repository by default)
       scripts/check_format.py --fix [ROOT]  formats those files in place
       scripts/check_format.py --self-test   shows the check finding a planted misformatted file
"""

import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

CLANG_FORMAT = "clang-format-14"
VERSION = "clang-format version 14."
SOURCE_SUFFIXES = (".cpp", ".h", ".hpp", ".cc", ".cxx", ".hh")
SKIPPED_DIRS = {"build"}
# Written by resources/text/make_trad.py, which owns its layout.
GENERATED = {"files/textindexes.h"}


def clang_format():
    """The pinned clang-format, or None with the reason printed."""
    path = shutil.which(CLANG_FORMAT)
    if path is None:
        print("check_format: %s is missing; scripts/setup installs it (package %s)" % (CLANG_FORMAT, CLANG_FORMAT),
              file=sys.stderr)
        return None
    version = subprocess.run([path, "--version"], capture_output=True, text=True).stdout
    if VERSION not in version:
        print("check_format: %s says %r, not version 14" % (path, version.strip()), file=sys.stderr)
        return None
    return path


def sources(root):
    """The C++ files of ours under root, relative to it, sorted."""
    found = []
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not (rel_folder == "." and d in SKIPPED_DIRS)
                         and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for f in files:
            rel = os.path.normpath(os.path.join(rel_folder, f))
            if f.endswith(SOURCE_SUFFIXES) and rel.replace(os.sep, "/") not in GENERATED:
                found.append(rel)
    return sorted(found)


def unformatted(root, tool):
    """The files under root that clang-format would change."""
    files = sources(root)

    def changed(batch):
        # One run for many files: starting clang-format costs more than formatting a file. A dry run
        # names each file it would change in a diagnostic (one each, with the error limit).
        run = subprocess.run([tool, "--style=file", "--dry-run", "--ferror-limit=1"] + batch, cwd=root,
                             capture_output=True, text=True, errors="replace")
        if run.returncode != 0:
            raise RuntimeError("%s failed: %s" % (tool, run.stderr))
        named = set()
        for line in run.stderr.splitlines():
            if "[-Wclang-format-violations]" in line:
                named.update(rel for rel in batch if line.startswith(rel + ":"))
        return [rel for rel in batch if rel in named]

    batches = [files[k:k + 40] for k in range(0, len(files), 40)]
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return [rel for found in pool.map(changed, batches) for rel in found]


def fix(root, tool, files):
    for k in range(0, len(files), 40):
        subprocess.run([tool, "--style=file", "-i"] + files[k:k + 40], cwd=root, check=True)


def main(argv):
    args = argv[1:]
    if args[:1] == ["--self-test"]:
        return self_test()
    do_fix = args[:1] == ["--fix"]
    if do_fix:
        args = args[1:]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    tool = clang_format()
    if tool is None:
        return 2
    if not os.path.isfile(os.path.join(root, ".clang-format")):
        # Without it clang-format would quietly use a style of its own.
        print("check_format: %s holds no .clang-format" % root, file=sys.stderr)
        return 2
    try:
        files = unformatted(root, tool)
    except RuntimeError as error:
        print("check_format: %s" % error, file=sys.stderr)
        return 2
    if do_fix:
        fix(root, tool, files)
        for rel in files:
            print("formatted %s" % rel)
        return 0
    for rel in files:
        print("%s: not formatted as .clang-format says" % rel)
    if files:
        print("Format them with scripts/check_format.py --fix (%s)." % CLANG_FORMAT)
    return 1 if files else 0


# --- self-test: a misformatted file is named, one out of the checked places is not, --fix mends ----

FORMATTED = "int Twice(int n)\n{\n    return n * 2;\n}\n"
MISFORMATTED = "int Twice(int n) {\n  return n*2;\n}\n"


def self_test():
    tool = clang_format()
    if tool is None:
        return 2
    failed = []
    with tempfile.TemporaryDirectory() as root:
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".clang-format"), root)
        plants = {
            "model/good.cpp": FORMATTED,
            "model/bad.cpp": MISFORMATTED,
            "tests/model/bad.h": MISFORMATTED,
            "model/notes.txt": MISFORMATTED,
            "build/asan/moc_bad.cpp": MISFORMATTED,
            "elsewhere/moc_bad.cpp": MISFORMATTED,
            "elsewhere/CMakeCache.txt": "",
            ".git/bad.cpp": MISFORMATTED,
        }
        for generated in GENERATED:
            plants[generated] = MISFORMATTED
        for rel, text in plants.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)
        found = unformatted(root, tool)
        expected = [os.path.normpath("model/bad.cpp"), os.path.normpath("tests/model/bad.h")]
        if found != expected:
            failed.append("expected %s, found %s" % (expected, found))
        for rel in found:
            print("found: %s" % rel)
        fix(root, tool, found)
        left = unformatted(root, tool)
        if left:
            failed.append("still misformatted after --fix: %s" % left)
        with open(os.path.join(root, "model", "bad.cpp")) as f:
            if f.read() != FORMATTED:
                failed.append("--fix did not lay model/bad.cpp out as .clang-format says")
        with open(os.path.join(root, "elsewhere", "moc_bad.cpp")) as f:
            if f.read() != MISFORMATTED:
                failed.append("--fix touched a file of a build tree")
    for f in failed:
        print("SELF-TEST FAILED: " + f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
