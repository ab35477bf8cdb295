#!/usr/bin/env python3
"""Holds every place that names the game's version to CMake's project version:
the AppStream metadata's newest release, the Debian changelog's newest entry
(and its revision), the manual page's header and, when given, the game's own
`--version`. Prints each mismatch and fails on any.

check_version.py VERSION REVISION METAINFO CHANGELOG MANPAGE [GAME]
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


def version_key(text):
    return [int(part) if part.isdigit() else part for part in re.split(r"[.~+-]", text)]


def metainfo_release(path):
    releases = [r.get("version", "") for r in ET.parse(path).getroot().iter("release")]
    if not releases:
        return None, f"{path}: no <release> in <releases>"
    # AppStream lists the newest first; a list out of order would hide a new release.
    newest = max(releases, key=version_key)
    if releases[0] != newest:
        return None, f"{path}: the first <release> is {releases[0]}, but {newest} is newer: list the newest first"
    return newest, None


def changelog_entry(path):
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    m = re.match(r"^marroway \(([^)-]+)-([^)]+)\) ", first)
    if not m:
        return None, None, f"{path}: the first line is not 'marroway (VERSION-REVISION) ...': {first.strip()!r}"
    return m.group(1), m.group(2), None


def manpage_version(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(".TH "):
                m = re.search(r'"Marroway ([^"]+)"', line)
                if m:
                    return m.group(1), None
                return None, f"{path}: the .TH line names no \"Marroway VERSION\": {line.strip()!r}"
    return None, f"{path}: no .TH line"


def main(argv):
    if len(argv) not in (6, 7):
        print(__doc__, file=sys.stderr)
        return 2
    version, revision, metainfo, changelog, manpage = argv[1:6]
    problems = []

    def expect(found, where):
        if found != version:
            problems.append(f"{where} is {found}, CMake's project version is {version}")

    found, problem = metainfo_release(metainfo)
    if problem:
        problems.append(problem)
    else:
        expect(found, f"{metainfo}: the newest release")

    found, found_revision, problem = changelog_entry(changelog)
    if problem:
        problems.append(problem)
    else:
        expect(found, f"{changelog}: the newest entry")
        if found_revision != revision:
            problems.append(f"{changelog}: the newest entry's Debian revision is {found_revision}, "
                            f"the package's (MARROWAY_DEBIAN_REVISION) is {revision}")

    found, problem = manpage_version(manpage)
    if problem:
        problems.append(problem)
    else:
        expect(found, f"{manpage}: the header's version")

    if len(argv) == 7:
        run = subprocess.run([argv[6], "--version"], capture_output=True, text=True, timeout=30)
        if run.returncode != 0 or run.stdout != f"marroway {version}\n":
            problems.append(f"{argv[6]} --version: status {run.returncode}, said {run.stdout!r} "
                            f"(expected 'marroway {version}')")

    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print(f"every file names version {version}-{revision}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
