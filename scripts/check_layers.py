#!/usr/bin/env python3
"""Checks that the includes keep to the layers.

Every folder of sources is declared by one CMake line. A library folder is declared by
gt_add_library(NAME LAYER N FOLDERS ... DEPS ...): its LAYER is the one place where the layer order
is written (the libraries of one layer know nothing of each other, a higher number sits above). A
file of a library may include headers of its own library and of the libraries its gt_add_library
line links, and only of those, always by "folder/file.h" in quotes; a linked library must be
included somewhere and sit in a lower layer (the links match the includes exactly), and no
library is linked outside its gt_add_library line. Five Qt modules are policed (QtWidgets,
QtMultimedia, QtMultimediaWidgets, QtNetwork, QtPrintSupport): those a library includes, by module
header, class header or lower-case header, are linked on that line too, and only those it
includes; a header that one of Qt's unpoliced modules also holds does not count. Core, Gui and the
other modules are not looked at.

Folders outside the layers are declared by a plain add_executable or add_library naming their
files (the programs of app/main/, tools/main/, tools/makelibrary/ and effects/videodecoder/, the
manuals typesetter, the resource tree); such a file includes what the targets it links bring,
directly or not. Test folders may include what the libraries named in their CMakeLists.txt bring,
directly or not, and the test support.

What is read: the .cpp and .h files of the tree (build trees, .git and hidden folders aside), and in
them each line that starts with #include followed by a quoted or bracketed name. An include through
a macro (#include HEADER) or continued onto the next line with a backslash is not seen, nor a file
of another suffix; an include in a comment block or a disabled #if block counts like any other.

Usage: scripts/check_layers.py [ROOT]      checks the tree (the repository by default)
       scripts/check_layers.py --self-test  shows the check failing on planted faults, for instance:
           echo '#include "scenes/stepswnd.h"' >> profiles/presetswnd.cpp && scripts/check_layers.py
           -> profiles/presetswnd.cpp: includes scenes/stepswnd.h of gtscenes, a higher layer than gtprofiles
Qt's headers are found through qtpaths6 or qmake6; GT_QT_HEADERS names their folder instead.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SKIPPED_DIRS = {"build", ".git"}
TEST_TOP_FOLDERS = ("tests", "bench")
# The Qt modules whose use a library declares itself: the core library may not reach for widgets,
# and a panel that plays sound says so on its own line.
POLICED_QT_MODULES = {
    "QtWidgets": "Qt6::Widgets",
    "QtMultimedia": "Qt6::Multimedia",
    "QtMultimediaWidgets": "Qt6::MultimediaWidgets",
    "QtNetwork": "Qt6::Network",
    "QtPrintSupport": "Qt6::PrintSupport",
}
# Words of add_library/add_executable that are not sources.
TARGET_KEYWORDS = {"STATIC", "SHARED", "OBJECT", "MODULE", "INTERFACE", "WIN32", "MACOSX_BUNDLE",
                   "EXCLUDE_FROM_ALL", "IMPORTED", "GLOBAL", "ALIAS"}
LINK_KEYWORDS = {"PRIVATE", "PUBLIC", "INTERFACE"}


def strip_comments(text):
    return re.sub(r"#[^\n]*", "", text)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def is_test_path(path):
    return path.split(os.sep)[0] in TEST_TOP_FOLDERS


def cmake_files(root):
    """The CMakeLists.txt files that declare the program's folders (not those of the tests)."""
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.normpath(os.path.relpath(dirpath, root))
        dirnames[:] = sorted(d for d in dirnames if d not in SKIPPED_DIRS and not d.startswith(".")
                             and not (rel_dir == "." and d in TEST_TOP_FOLDERS))
        if "CMakeLists.txt" in filenames:
            yield "" if rel_dir == "." else rel_dir


def source_path(word, cmake_dir):
    """The path under the root of a source named in a CMake file, or None when it is computed."""
    for prefix in ("${CMAKE_SOURCE_DIR}/", "${PROJECT_SOURCE_DIR}/"):
        if word.startswith(prefix):
            return os.path.normpath(word[len(prefix):])
    if word.startswith("${CMAKE_CURRENT_SOURCE_DIR}/"):
        word = word[len("${CMAKE_CURRENT_SOURCE_DIR}/"):]
    if "$" in word:
        return None
    return os.path.normpath(os.path.join(cmake_dir, word))


class Targets:
    """What the CMake files declare: the layered libraries, the targets outside the layers (with
    the folders of their sources), the links made on each, and the faults of the declarations."""

    def __init__(self):
        self.libs = {}       # name: {"layer", "folders", "deps", "where"}
        self.outside = {}    # name: {"folders", "links", "where"}
        self.extra_links = []
        self.faults = []

    def parse(self, cmake_dir, text):
        where = os.path.join(cmake_dir, "CMakeLists.txt")
        text = strip_comments(text)
        for match in re.finditer(r"\bgt_add_library\s*\(([^)]*)\)", text):
            words = match.group(1).split()
            name, layer, folders, deps, current = words[0], None, [], [], None
            for word in words[1:]:
                if word in ("LAYER", "FOLDERS", "DEPS"):
                    current = word
                elif current == "LAYER":
                    layer = int(word) if word.isdigit() else word
                    current = None
                elif current == "FOLDERS":
                    folders.append(word)
                elif current == "DEPS":
                    deps.append(word)
            if not isinstance(layer, int):
                self.faults.append(f"{where}: gt_add_library({name}) has no LAYER number")
            self.libs[name] = {"layer": layer, "folders": folders, "deps": deps, "where": where}
        for match in re.finditer(r"\badd_(?:executable|library)\s*\(([^)]*)\)", text):
            words = match.group(1).split()
            sources = [source_path(w, cmake_dir) for w in words[1:]
                       if w not in TARGET_KEYWORDS and w.endswith(SOURCE_SUFFIXES)]
            folders = sorted({os.path.dirname(s) for s in sources if s})
            if folders:
                self.outside[words[0]] = {"folders": folders, "links": [], "where": where}
        for match in re.finditer(r"\btarget_link_libraries\s*\(([^)]*)\)", text):
            words = match.group(1).split()
            if words and words[0] in self.libs:
                self.extra_links.append((where, words[0]))
            elif words and words[0] in self.outside:
                self.outside[words[0]]["links"].extend(w for w in words[1:] if w not in LINK_KEYWORDS)

    def links_of(self, name):
        if name in self.libs:
            return self.libs[name]["deps"]
        if name in self.outside:
            return self.outside[name]["links"]
        return []

    def closure(self, names, support=None):
        """Every link that names bring, directly or through the targets they link."""
        support = support or {}
        seen, todo = set(), list(names)
        while todo:
            name = todo.pop()
            if name in seen:
                continue
            seen.add(name)
            todo.extend(self.links_of(name) if name not in support else support[name])
        return seen


def parse_targets(root):
    targets = Targets()
    for cmake_dir in cmake_files(root):
        targets.parse(cmake_dir, read(os.path.join(root, cmake_dir, "CMakeLists.txt")))
    return targets


def find_qt_headers():
    if os.environ.get("GT_QT_HEADERS"):
        return os.environ["GT_QT_HEADERS"]
    for tool, args in (("qtpaths6", ["--query", "QT_INSTALL_HEADERS"]),
                       ("qmake6", ["-query", "QT_INSTALL_HEADERS"])):
        if shutil.which(tool):
            out = subprocess.run([tool] + args, capture_output=True, text=True).stdout.strip()
            if out and os.path.isdir(out):
                return out
    return None


def qt_header_modules(qt_headers):
    """{header name: set of Qt modules}: class headers (QWidget), lower-case headers (qwidget.h)
    and module headers (QtWidgets), each under the module folder it sits in."""
    modules = {}
    for module in sorted(os.listdir(qt_headers)):
        folder = os.path.join(qt_headers, module)
        if not (module.startswith("Qt") and os.path.isdir(folder)):
            continue
        for name in os.listdir(folder):
            if os.path.isfile(os.path.join(folder, name)):
                modules.setdefault(name, set()).add(module)
    return modules


def policed_qt_target(header, header_modules):
    """The CMake target of the policed Qt module that header belongs to, or None. A header that
    also sits in an unpoliced module (QtWidgets/qaction.h forwards to QtGui's) is left alone."""
    first = header.split("/")[0]
    if "/" in header and first.startswith("Qt"):
        found = {first}
    else:
        found = header_modules.get(header, set())
    if found and all(module in POLICED_QT_MODULES for module in found):
        return POLICED_QT_MODULES[sorted(found)[0]]
    return None


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames if d not in SKIPPED_DIRS and not d.startswith("."))
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel_dir, name))


def includes_of(root, path):
    """(angle, header) of each include of a file."""
    return [(kind == "<", header) for kind, header in INCLUDE.findall(read(os.path.join(root, path)))]


def support_links(root):
    """{library: linked gt libraries} of the test support libraries (tests/support/CMakeLists.txt)."""
    path = os.path.join(root, "tests", "support", "CMakeLists.txt")
    links = {}
    if os.path.exists(path):
        text = strip_comments(read(path))
        for match in re.finditer(r"target_link_libraries\s*\(\s*(\S+)([^)]*)\)", text):
            links.setdefault(match.group(1), []).extend(re.findall(r"\bgt\w+", match.group(2)))
    return links


def check(root, qt_headers=None):
    """The faults found under root, one text each."""
    targets = parse_targets(root)
    libs, outside = targets.libs, targets.outside
    faults = list(targets.faults)
    qt_headers = qt_headers or find_qt_headers()
    if qt_headers is None:
        faults.append("Qt's headers are not found (qtpaths6, qmake6): set GT_QT_HEADERS to their folder")
        header_modules = {}
    else:
        header_modules = qt_header_modules(qt_headers)

    def layer(lib):
        value = libs[lib]["layer"] if lib in libs else None
        return value if isinstance(value, int) else -1

    owner = {}  # folder: name of the library or outside target whose sources it holds
    for name, declared in list(libs.items()) + list(outside.items()):
        for folder in declared["folders"]:
            if folder in owner and owner[folder] != name:
                faults.append(f"{declared['where']}: {folder}/ is declared by both {owner[folder]} and {name}")
            owner[folder] = name
    for where, lib in targets.extra_links:
        faults.append(f"{where}: {lib} is linked outside its gt_add_library line")
    for lib, declared in libs.items():
        for dep in declared["deps"]:
            if dep in libs and layer(dep) >= layer(lib):
                faults.append(f"{declared['where']}: {lib} links {dep}, which is not below it")

    top_folders = {path.split(os.sep)[0] for path in source_files(root) if os.sep in path}

    def project_header(header):
        return header.split("/")[0] in top_folders or os.path.isfile(os.path.join(root, header))

    def owner_of(header):
        return owner.get(os.path.dirname(os.path.normpath(header)))

    used = {lib: set() for lib in libs}
    support = support_links(root)
    test_links = {}
    undeclared = set()
    qt_missing = {}  # (library or target, Qt module): the includes of that module it does not link
    for path in source_files(root):
        includes = includes_of(root, path)
        project = []
        for angle, header in includes:
            if not angle:
                project.append(header)
            elif project_header(header):
                faults.append(f"{path}: includes <{header}> with angle brackets; the project's headers "
                              f"are included in quotes")
                project.append(header)
        if is_test_path(path):
            parts = path.split(os.sep)
            # A test folder (or the benchmarks) may use what its own CMakeLists.txt links.
            folder = os.path.join(*parts[:2]) if parts[0] == "tests" and len(parts) > 2 else parts[0]
            if folder not in test_links:
                cmake = os.path.join(root, folder, "CMakeLists.txt")
                named = re.findall(r"\bgt\w+", strip_comments(read(cmake))) if os.path.exists(cmake) else []
                test_links[folder] = targets.closure(named, support)
            allowed = test_links[folder]
            for header in project:
                if "/" not in header or header.split("/")[0] in TEST_TOP_FOLDERS:
                    continue
                target = owner_of(header)
                if target is None or target not in allowed:
                    faults.append(f"{path}: includes {header}, which {folder}/CMakeLists.txt does not link")
            continue

        folder = os.path.dirname(path)
        name = owner.get(folder)
        if name is None:
            if folder not in undeclared:
                undeclared.add(folder)
                faults.append(f"{folder or '.'}/: holds sources ({os.path.basename(path)}) that no "
                              f"gt_add_library, add_executable or add_library declares")
            continue
        is_lib = name in libs
        if is_lib:
            direct = set(libs[name]["deps"])
            # A library names its Qt modules itself; a program or the resource tree gets them
            # through what it links.
            qt_links = direct
            brought = direct
        else:
            brought = targets.closure(outside[name]["links"])
            qt_links = brought
        for angle, header in includes:
            if angle and not project_header(header):
                qt_target = policed_qt_target(header, header_modules)
                if qt_target is None:
                    continue
                if qt_target not in qt_links:
                    qt_missing.setdefault((name, qt_target), []).append((path, header))
                elif is_lib:
                    used[name].add(qt_target)
        for header in project:
            if "/" not in header:
                faults.append(f"{path}: includes {header} without its folder")
                continue
            target = owner_of(header)
            if target is None:
                faults.append(f"{path}: includes {header}, which is in no library")
            elif target == name:
                continue
            elif target not in libs:
                faults.append(f"{path}: includes {header} of {target}, which is not a library")
            elif not is_lib:
                if target not in brought:
                    faults.append(f"{path}: includes {header} of {target}, which the targets {name} links "
                                  f"do not bring")
            elif layer(target) >= layer(name):
                faults.append(f"{path}: includes {header} of {target}, a higher layer than {name}"
                              if layer(target) > layer(name) else
                              f"{path}: includes {header} of {target}, of the same layer as {name}")
            elif target not in direct:
                faults.append(f"{path}: includes {header} of {target}, which {name} does not link")
            else:
                used[name].add(target)
    for (name, qt_target), where in qt_missing.items():
        path, header = where[0]
        more = f" (and {len(where) - 1} more of its includes)" if len(where) > 1 else ""
        faults.append(f"{path}: includes <{header}> of {qt_target}, which "
                      + (f"the gt_add_library line of {name} does not link" if name in libs
                         else f"the targets {name} links do not bring") + more)
    for lib, declared in libs.items():
        for dep in declared["deps"]:
            if (dep in libs or dep in POLICED_QT_MODULES.values()) and dep not in used[lib]:
                faults.append(f"{declared['where']}: {lib} links {dep} but includes none of its headers")
    return faults


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def self_test():
    """A small tree that passes, then one planted fault at a time, each of which must be found."""
    cmake = """
gt_add_library(gtbase LAYER 0 FOLDERS base DEPS Qt6::Core)
gt_add_library(gtcore LAYER 1 FOLDERS files model DEPS gtbase)
gt_add_library(gtwidgets LAYER 2 FOLDERS widgets DEPS gtcore Qt6::Widgets)
gt_add_library(gtprofiles LAYER 3 FOLDERS profiles DEPS gtwidgets)
gt_add_library(gtscenes LAYER 4 FOLDERS scenes DEPS gtprofiles)
add_executable(GTTool profiles/main/main.cpp)
target_link_libraries(GTTool PRIVATE gtcore)
"""
    files = {
        "base/clock.h": "#pragma once\n",
        "model/show.h": '#include "base/clock.h"\n#include <QString>\n',
        "widgets/panelhost.h": '#include "model/show.h"\n#include <QWidget>\n',
        "profiles/presetswnd.cpp": '#include "widgets/panelhost.h"\n#include "profiles/presetswnd.h"\n',
        "profiles/presetswnd.h": "#pragma once\n",
        "profiles/main/main.cpp": '#include "model/show.h"\n#include "profiles/main/tool.h"\n',
        "profiles/main/tool.h": "#pragma once\n",
        "scenes/stepswnd.cpp": '#include "profiles/presetswnd.h"\n#include <QAction>\n#include <qaction.h>\n',
        "tests/scenes/CMakeLists.txt": "gt_add_tests(scenes LIBS gtscenes)\n",
        "tests/scenes/tst_steps.cpp": '#include "model/show.h"\n#include "tests/support/fake.h"\n',
    }
    # A few of Qt's headers, as they sit in its include folder.
    qt_files = ["QtCore/QString", "QtGui/QAction", "QtGui/qaction.h", "QtWidgets/QWidget",
                "QtWidgets/qaction.h", "QtWidgets/QtWidgets", "QtNetwork/QTcpSocket",
                "QtNetwork/QtNetwork", "QtMultimedia/QMediaPlayer", "QtPrintSupport/QPrinter"]
    planted = [
        ("an upward include in the panel order", "profiles/presetswnd.cpp", '#include "scenes/stepswnd.h"\n',
         "higher layer"),
        ("an include of an undeclared library", "scenes/stepswnd.cpp", '#include "model/show.h"\n',
         "does not link"),
        ("an include of a library the test does not link", "tests/scenes/tst_steps.cpp",
         '#include "app/gtproject.h"\n', "does not link"),
        ("a dependency nothing includes", "CMakeLists.txt",
         "gt_add_library(gtapp LAYER 5 FOLDERS app DEPS gtscenes gtbase)\n", "includes none"),
        ("a link back up", "CMakeLists.txt", "target_link_libraries(gtprofiles INTERFACE gtscenes)\n",
         "outside its gt_add_library"),
        ("a link to a library of the same layer", "CMakeLists.txt",
         "gt_add_library(gtscenes LAYER 3 FOLDERS scenes DEPS gtprofiles)\n", "not below it"),
        ("a library without a layer", "CMakeLists.txt",
         "gt_add_library(gtscenes FOLDERS scenes DEPS gtprofiles)\n", "no LAYER"),
        ("a project header in angle brackets", "scenes/stepswnd.cpp", "#include <profiles/presetswnd.h>\n",
         "angle brackets"),
        ("a Qt class header of a module the library does not link", "profiles/presetswnd.cpp",
         "#include <QWidget>\n", "Qt6::Widgets, which the gt_add_library line of gtprofiles"),
        ("a Qt module header the library does not link", "scenes/stepswnd.cpp", "#include <QtNetwork>\n",
         "Qt6::Network, which the gt_add_library line of gtscenes"),
        ("a Qt header named with its module", "model/show.h", "#include <QtMultimedia/QMediaPlayer>\n",
         "Qt6::Multimedia, which the gt_add_library line of gtcore"),
        ("a Qt module linked but not included", "CMakeLists.txt",
         "gt_add_library(gtscenes LAYER 4 FOLDERS scenes DEPS gtprofiles Qt6::PrintSupport)\n",
         "links Qt6::PrintSupport but includes none"),
        ("a folder of sources that nothing declares", "scenes/live/liveboard.cpp", '#include "model/show.h"\n',
         "scenes/live/: holds sources"),
        ("a program including beyond what it links", "profiles/main/main.cpp",
         '#include "widgets/panelhost.h"\n', "which the targets GTTool links do not bring"),
        ("a program's header included by a library", "profiles/presetswnd.cpp",
         '#include "profiles/main/tool.h"\n', "which is not a library"),
    ]
    ok = True
    with tempfile.TemporaryDirectory() as root:
        qt = os.path.join(root, ".qt")
        for path in qt_files:
            write(qt, path, "")
        write(root, "CMakeLists.txt", cmake)
        for path, text in files.items():
            write(root, path, text)
        faults = check(root, qt)
        if faults:
            print("self-test: the clean tree fails:", *faults, sep="\n  ")
            ok = False
        for what, path, line, expected in planted:
            full = os.path.join(root, path)
            before = read(full) if os.path.exists(full) else None
            write(root, path, (before or "") + line)
            faults = check(root, qt)
            if before is None:
                os.remove(full)
                os.rmdir(os.path.dirname(full))
            else:
                write(root, path, before)
            found = [fault for fault in faults if expected in fault]
            if not found:
                print(f"self-test: {what} is not found: {faults}")
                ok = False
            else:
                print(f"self-test: {what}: {found[0]}")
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
