#!/usr/bin/env python3
"""Fails on an #include that points up the layers of the game.

From the bottom: math <- platform (the ports) <- reels, screens, gamble <- play
<- ui <- app. The virtual ports (platform/virtual) are for tests, tools and
benchmarks only; the tools build on math and play (the random-number test also
on the shell's real generator). Usage: check-includes.py [repo]
"""
import pathlib
import re
import sys

BELOW_PLAY = {"math", "platform", "reels", "screens", "gamble"}
# Folder of the including file -> folders it may include from.
ALLOWED = {
    "src/math": {"math"},
    "src/platform": {"math", "platform"},
    "src/platform/virtual": {"math", "platform", "platform/virtual"},
    "src/reels": {"math", "platform", "reels"},
    "src/screens": {"math", "platform", "screens"},
    "src/gamble": {"math", "platform", "gamble"},
    "src/play": BELOW_PLAY | {"play"},
    "src/ui": BELOW_PLAY | {"play", "ui", "store"},
    "src/app": BELOW_PLAY | {"play", "ui", "store", "app"},
    "tools": BELOW_PLAY | {"play", "platform/virtual"},
    # The random-number test draws from the game's real generator, a port of the shell.
    "tools/rngtest": BELOW_PLAY | {"play", "platform/virtual", "ui"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of_file(rel):
    """The most specific folder of ALLOWED that holds the file."""
    best = None
    for folder in ALLOWED:
        if rel.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def layer_of_include(path):
    if path.startswith("platform/virtual/"):
        return "platform/virtual"
    head = path.split("/", 1)[0]
    return head if "/" in path else None  # a file beside the includer


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = []
    for file in sorted(root.glob("**/*")):
        if file.suffix not in {".h", ".hpp", ".cpp"} or "build" in file.relative_to(root).parts[0]:
            continue
        rel = file.relative_to(root).as_posix()
        layer = layer_of_file(rel)
        if layer is None:
            continue  # tests and benchmarks may include anything
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = layer_of_include(m.group(1))
            if target is not None and target not in ALLOWED[layer]:
                problems.append(f"{rel}:{number}: {layer} includes \"{m.group(1)}\" from {target}")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) point up the layers (see scripts/check-includes.py)", file=sys.stderr)
        return 1
    print("includes point down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
