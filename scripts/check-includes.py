#!/usr/bin/env python3
"""Fails when the game's own code includes the virtual ports.

The order of the layers is stated once, in src/CMakeLists.txt: each layer is a
target that sees only its own headers and those of the layers below it, so an
include that points up does not compile. What the build cannot see is that the
virtual ports (platform/virtual) lie inside the platform layer's folder: they
are for tests, tools and benchmarks only, and no code under src/ outside them
may include them. Usage: check-includes.py [repo]
"""
import pathlib
import re
import sys

VIRTUAL = "platform/virtual/"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    src = root / "src"
    problems = []
    for file in sorted(src.glob("**/*")):
        if file.suffix not in {".h", ".hpp", ".cpp"}:
            continue
        rel = file.relative_to(root).as_posix()
        if rel.startswith("src/" + VIRTUAL):
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m and m.group(1).startswith(VIRTUAL):
                problems.append(f"{rel}:{number}: includes \"{m.group(1)}\", a virtual port")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) of the virtual ports in the game's code "
              "(see scripts/check-includes.py)", file=sys.stderr)
        return 1
    print("the game's code includes no virtual port")
    return 0


if __name__ == "__main__":
    sys.exit(main())
