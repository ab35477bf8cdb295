#!/usr/bin/env python3
"""Writes the manual's key table from the game's own key table, or checks it.

usage: key-table.py LAYOUT_TOOL MANUAL [--check]

LAYOUT_TOOL is marroway-layout from a build; MANUAL is docs/playing.md. The
table stands between the two marker lines below; --check fails (status 1)
and shows the difference when the manual's table is not the game's.
"""
import difflib
import json
import subprocess
import sys

BEGIN = "<!-- the key table: written by scripts/key-table.py from the game's own -->"
END = "<!-- end of the key table -->"


def table(tool):
    keys = json.loads(subprocess.run([tool], check=True, capture_output=True, text=True).stdout)["keys"]
    lines = ["| where | key | does |", "|---|---|---|"]
    for k in keys:
        lines.append(f"| {k['screen']} | {k['names']} | {k['does']} |")
    return lines


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    if len(args) != 2:
        sys.exit(__doc__)
    tool, manual = args
    text = open(manual, encoding="utf-8").read().split("\n")
    try:
        start, end = text.index(BEGIN), text.index(END)
    except ValueError:
        sys.exit(f"{manual} has no key table between the lines\n{BEGIN}\n{END}")
    wanted = table(tool)
    if "--check" in sys.argv:
        if text[start + 1:end] != wanted:
            sys.stdout.writelines(l + "\n" for l in difflib.unified_diff(text[start + 1:end], wanted, manual,
                                                                        "the game's key table", lineterm=""))
            print(f"{manual}'s key table is not the game's: run scripts/key-table.py {tool} {manual}")
            return 1
        print(f"{manual}'s key table is the game's ({len(wanted) - 2} rows)")
        return 0
    text[start + 1:end] = wanted
    open(manual, "w", encoding="utf-8").write("\n".join(text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
