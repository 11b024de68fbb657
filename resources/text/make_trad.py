#!/usr/bin/env python3
"""Builds the UI text tables resources/Resources/*.trad from the sources beside this script.

Each source NAME.txt is UTF-8, one row per line: the text index, a tab, the text. Indexes go up
strictly; a missing index is an empty row, which the program shows in English. The table written
to Resources/NAME.trad is UTF-16 little-endian with the byte-order mark FF FE, one text per line
(line n = text index n), lines separated by CR LF and no line break after the last one.

names.txt beside them names the texts the code uses, one "index<TAB>name" line per text, indexes
going up; every name starts with "Txt" and its index has an English text. From it this writes
files/textindexes.h, one constant per name whose value is the index, with the English text beside
it; the code fetches every text through these names.

The .trad files and the header are committed and compiled in as they are: run this after editing a
source or the names, and commit the output. With --check it only reports the files that differ from
their sources (exit code 1).
"""
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parent / "Resources"
NAMES = HERE / "names.txt"
HEADER = HERE.parent.parent / "files" / "textindexes.h"
# The header keeps each line within the width of the code; longer texts are cut.
LINE_WIDTH = 110


def rows(source):
    table = []
    for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
        index, tab, text = line.partition("\t")
        if not tab or not index.isdigit():
            sys.exit(f"{source.name}:{number}: expected 'index<TAB>text'")
        if int(index) < len(table):
            sys.exit(f"{source.name}:{number}: index {index} is not above the previous one")
        if any(c in text for c in "\r\n"):
            sys.exit(f"{source.name}:{number}: line break inside a text")
        table += [""] * (int(index) - len(table))
        table.append(text)
    return table


def trad_bytes(table):
    return b"\xff\xfe" + "\r\n".join(table).encode("utf-16-le")


def names(english):
    """The (index, name) pairs of the names file, checked against the English table."""
    pairs, seen = [], set()
    for number, line in enumerate(NAMES.read_text(encoding="utf-8").splitlines(), 1):
        index, tab, name = line.partition("\t")
        where = f"{NAMES.name}:{number}"
        if not tab or not index.isdigit():
            sys.exit(f"{where}: expected 'index<TAB>name'")
        if not re.fullmatch(r"Txt[A-Z][A-Za-z0-9]*", name):
            sys.exit(f"{where}: '{name}' is not a name like TxtError (Txt, then letters and digits)")
        if name in seen:
            sys.exit(f"{where}: {name} is named twice")
        if pairs and int(index) <= pairs[-1][0]:
            sys.exit(f"{where}: index {index} is not above the previous one")
        if int(index) >= len(english) or not english[int(index)]:
            sys.exit(f"{where}: index {index} has no English text")
        seen.add(name)
        pairs.append((int(index), name))
    return pairs


def header_text(pairs, english):
    lines = [
        "// The index of every UI text the code uses, by name, with its English text (cut when long).",
        "// Written by resources/text/make_trad.py from resources/text/names.txt: edit that file and run",
        "// the script, never this one.",
        "#pragma once",
        "",
        "// clang-format off",
    ]
    width = max(len(f"constexpr int {name} = {index};") for index, name in pairs)
    for index, name in pairs:
        code = f"constexpr int {name} = {index};".ljust(width)
        text = english[index].replace("\\", "\\\\").replace('"', '\\"')
        room = LINE_WIDTH - len(code) - len(' // ""')
        if len(text) > room:
            text = text[:room - 3].rstrip() + "..."
        lines.append(f'{code} // "{text}"')
    lines += ["// clang-format on", ""]
    return "\n".join(lines)


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    outputs = []
    for source in sorted(HERE.glob("*.txt")):
        if source != NAMES:
            outputs.append((OUT / (source.stem + ".trad"), trad_bytes(rows(source))))
    english = rows(HERE / "english.txt")
    outputs.append((HEADER, header_text(names(english), english).encode("utf-8")))
    for target, data in outputs:
        if target.exists() and target.read_bytes() == data:
            continue
        stale.append(target.name)
        if not check:
            target.write_bytes(data)
    if check and stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
