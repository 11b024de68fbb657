#!/usr/bin/env python3
"""Builds the UI text tables resources/Resources/*.trad from the sources beside this script.

Each source NAME.txt is UTF-8, one row per line: the text index, a tab, the text. Indexes go up
strictly; a missing index is an empty row, which the program shows in English. The table written
to Resources/NAME.trad is UTF-16 little-endian with the byte-order mark FF FE, one text per line
(line n = text index n), lines separated by CR LF and no line break after the last one.

The .trad files are committed and compiled in as they are: run this after editing a source, and
commit both. With --check it only reports the tables that differ from their sources (exit code 1).
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
OUT = HERE.parent / "Resources"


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


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for source in sorted(HERE.glob("*.txt")):
        target = OUT / (source.stem + ".trad")
        data = trad_bytes(rows(source))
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
