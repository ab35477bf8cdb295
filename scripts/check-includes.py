#!/usr/bin/env python3
"""Fails when the game's code reaches round its layers with "..".

The order of the layers is stated once, in src/CMakeLists.txt: each layer is a
target that sees only its own headers and those of the layers below it, and
the virtual ports are a layer that only tests, tools and benchmarks link, so
an include that points up or into them does not compile. The one way round
that the build cannot see is a path that climbs out of a folder ("../x.h",
"play/../virtual/x.h"): no code under src/ may include one.
Usage: check-includes.py [repo]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^">]+)[">]')


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = []
    for file in sorted((root / "src").glob("**/*")):
        if file.suffix not in {".h", ".hpp", ".cpp"}:
            continue
        rel = file.relative_to(root).as_posix()
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if m and ".." in pathlib.PurePosixPath(m.group(1)).parts:
                problems.append(f"{rel}:{number}: includes \"{m.group(1)}\", a path that climbs out of its layer")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) with \"..\" in the game's code: name a header from its layer's "
              "folder instead (see scripts/check-includes.py)", file=sys.stderr)
        return 1
    print("the game's code includes no path with \"..\"")
    return 0


if __name__ == "__main__":
    sys.exit(main())
