#!/usr/bin/env python3
"""The fault probe: the real game and tools under kills, a second copy, damaged
files, a full disk, a read-only folder, a folder taken away, and hostile tool
input. Prints one table row per kind of fault: the cases tried, the checks made
and the checks that failed, with the first failures spelled out.

usage: scripts/fault-probe.py [--build DIR] [--kills N] [--renames N] [--only PART ...]

PART is one of tools, kills, renames, copies, damage, disk, folders (default:
all). Needs Xvfb, xdotool and strace (scripts/setup.sh installs them); the disk
part mounts a small tmpfs and the folders part runs the game as the user
nobody, both of which need root. Run it with `nice -n 10`: it plays the real
game in an Xvfb server of its own for a few minutes.
"""
import argparse
import configparser
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import e2e_game as e2e  # noqa: E402  (the end-to-end test's Session: the game in Xvfb, clicked)

SIZE = "1024x768"
METERS = ("CredIn", "CredOut", "CredPlayed", "CredWon")


class Tally:
    def __init__(self):
        self.rows = {}  # part -> [cases, checks, failures]

    def case(self, part):
        self.rows.setdefault(part, [0, 0, []])[0] += 1

    def check(self, part, ok, what):
        row = self.rows.setdefault(part, [0, 0, []])
        row[1] += 1
        if not ok:
            row[2].append(what)
        return ok

    def print(self):
        print("| fault | cases | checks | failed |")
        print("| --- | --- | --- | --- |")
        for part, (cases, checks, failures) in self.rows.items():
            print(f"| {part} | {cases} | {checks} | {len(failures)} |")
        for part, (_, _, failures) in self.rows.items():
            for f in failures[:8]:
                print(f"FAILED {part}: {f}")


T = Tally()


# ---- The store as the game wrote it ----

def read_ini(path):
    """The file's groups, or None when it does not parse as an INI file."""
    p = configparser.RawConfigParser(strict=False, interpolation=None)
    p.optionxform = str
    try:
        with open(path, encoding="utf-8", errors="strict") as f:
            p.read_file(f)
    except (configparser.Error, UnicodeDecodeError, FileNotFoundError):
        return None
    return p


def books(path):
    """(in - out - played + won, the balance, why not) of the store file; no file holds nothing."""
    if not os.path.exists(path):
        return 0, None, None
    p = read_ini(path)
    if p is None:
        return None, None, "the file does not parse"
    if not p.has_section("meters"):
        return 0, 0, None if not p.has_section("state") else "a saved game without meters"
    try:
        m = {k: int(p["meters"].get(k, "0")) for k in METERS}
    except ValueError as e:
        return None, None, f"a meter does not read: {e}"
    held = m["CredIn"] - m["CredOut"] - m["CredPlayed"] + m["CredWon"]
    if not p.has_section("state"):
        return held, None, None
    state = p["state"]
    if state.get("GameType", "0") != "0":
        return held, 0, None
    return held, int(state.get("Credits", "0")), None


def check_books(part, path, when):
    held, balance, why = books(path)
    T.check(part, why is None, f"{when}: {why}")
    if why is None and balance is not None:
        T.check(part, held == balance, f"{when}: in - out - played + won is {held}, the balance {balance}")
    p = read_ini(path)
    if p is not None:
        aside = [s for s in p.sections() if s.endswith("-damaged")]
        T.check(part, not aside, f"{when}: groups set aside on an undamaged store: {aside}")
    return p


def store_path(s, app="Marroway"):
    return os.path.join(s.env["XDG_CONFIG_HOME"], "Marroway", app + ".ini")


def box_shows(s, seconds):
    """Whether the game shows a message box within `seconds`."""
    try:
        s.message_box(seconds)
        return True
    except e2e.Failure:
        return False


def start_quietly(s, part, when):
    """Starts the game; it must show no message box."""
    s.start()
    T.check(part, not box_shows(s, 1.5), f"{when}: the restart showed a message box")


def value(p, section, key, default=None):
    if p is None or not p.has_section(section):
        return default
    text = p[section].get(key, default)
    return text[1:-1] if text and len(text) >= 2 and text[0] == text[-1] == '"' else text


# ---- Kills at random moments of play ----

def give_free_games(path, games):
    """Edits a settled store to hold free games to play (the feature as its award leaves it)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for key, v in (("FreeGamesLeft", games), ("LastFreeGamesLeft", games), ("FreeGamesRequested", 1)):
        text = re.sub(rf"^{key}=.*$", f"{key}={v}", text, count=1, flags=re.M)
    text = re.sub(r"^PlayFreeShown=.*$", "PlayFreeShown=1", text, count=1, flags=re.M)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def kills(game, count, rng):
    part = "SIGKILL at a random moment of play (games, auto play, free games, double-up)"
    s = e2e.Session(game, SIZE)
    try:
        s.start()
        for _ in range(5):
            s.add_credits(1000)
        s.key("5")  # 9 lines
        s.key("6")  # bet 1: a game
        path = store_path(s)
        moments = {"in flight": 0, "double-up": 0, "free games": 0}
        for i in range(count):
            T.case(part)
            # Something to be doing when the kill comes.
            action = rng.random()
            if action < 0.35:
                s.key("a")  # auto play
            elif action < 0.6:
                s.key("g")  # the double-up, when offered
                for _ in range(rng.randrange(4)):
                    s.key(rng.choice("rbhdsc"))
                    time.sleep(rng.uniform(0, 1.5))
            else:
                s.key(rng.choice("6789"))
            time.sleep(rng.uniform(0, 3.5))
            s.kill()
            p = check_books(part, path, f"kill {i + 1}")
            if value(p, "state", "SpinStops", "-") != "-":
                moments["in flight"] += 1
            if value(p, "state", "DoubleUpStake", "-") != "-":
                moments["double-up"] += 1
            if int(value(p, "state", "FreeGamesLeft", "-1") or -1) > 0:
                moments["free games"] += 1
            # Every fourth kill on a settled game goes on with free games to play.
            settled = value(p, "state", "SpinStops", "-") == "-" and value(p, "state", "DoubleUpStake", "-") == "-"
            if i % 4 == 3 and settled:
                give_free_games(path, 5)
            before = books(path)
            start_quietly(s, part, f"kill {i + 1}")
            T.check(part, books(path)[:2] == before[:2] or value(read_ini(path), "state", "SpinStops", "-") != "-",
                    f"kill {i + 1}: the restart moved the books from {before[:2]} to {books(path)[:2]}")
            if i % 4 == 3 and settled:
                s.key("space")  # the free games wait for the press
        check_books(part, path, "the end")
        print(f"kills: {count}, with a game in flight {moments['in flight']}, in a double-up "
              f"{moments['double-up']}, with free games {moments['free games']}", file=sys.stderr)
    finally:
        s.close()


# ---- Kills just before and just after a rename of the store ----

def renames(game, count, rng):
    part = "SIGKILL just before / just after the Nth rename of the store (strace inject)"
    for n in range(1, count + 1):
        for moment in ("before", "after"):
            T.case(part)
            s = e2e.Session(game, SIZE)
            try:
                # The signal comes on entering the Nth renameat (before it) or the
                # fsync of the folder that follows it (after it). A start makes 3
                # fsyncs (its store check among them), then each write 2: the new
                # file's and, after the rename, the folder's.
                if moment == "before":
                    inject = f"inject=renameat,renameat2,rename:signal=KILL:when={n}"
                    trace = "trace=renameat,renameat2,rename"
                else:
                    inject = f"inject=fsync:signal=KILL:when={3 + 2 * n}"
                    trace = "trace=fsync"
                real = s.game
                wrapper = os.path.join(s.scratch.name, "traced")
                with open(wrapper, "w") as f:
                    f.write(f"#!/bin/sh\nexec strace -f -qq -o /dev/null -e {trace} -e {inject} {real} \"$@\"\n")
                os.chmod(wrapper, 0o755)
                s.game = wrapper
                s.start()
                s.add_credits(1000)
                s.key("5")
                for _ in range(6):
                    if s.proc.poll() is not None:
                        break
                    s.key(rng.choice("6789"))
                    time.sleep(1.0)
                    s.key("g")
                    s.key(rng.choice("rb"))
                    time.sleep(1.0)
                killed = s.proc.poll() is not None
                T.check(part, killed, f"rename {n} {moment}: the injected kill never came")
                if not killed:
                    s.kill()
                path = store_path(s)
                check_books(part, path, f"rename {n} {moment}")
                tmp = [f for f in os.listdir(os.path.dirname(path)) if f.endswith(".tmp")]
                s.game = real
                start_quietly(s, part, f"rename {n} {moment}")
                check_books(part, path, f"rename {n} {moment}, restarted")
                s.key("6")
                time.sleep(1.0)
                s.kill()
                check_books(part, path, f"rename {n} {moment}, a game after the restart")
                if tmp:
                    print(f"rename {n} {moment}: left {tmp}, the next start took no harm", file=sys.stderr)
            finally:
                s.close()


# ---- Two copies on one store ----

def copies(game):
    part = "two copies on one store (another XDG_RUNTIME_DIR)"
    T.case(part)
    s = e2e.Session(game, SIZE)
    try:
        s.start()
        s.add_credits(1000)
        s.key("5")
        s.key("6")
        time.sleep(3)
        path = store_path(s)
        check_books(part, path, "after the first copy's game")
        before = open(path, "rb").read()
        # The lock is in the store's folder: a copy with a runtime folder of its
        # own still finds it held, and ends at once with status 0, touching nothing.
        other_env = dict(s.env)
        other_env["XDG_RUNTIME_DIR"] = os.path.join(s.scratch.name, "runtime2")
        os.makedirs(other_env["XDG_RUNTIME_DIR"], mode=0o700)
        try:
            second = subprocess.run([s.game], env=other_env, capture_output=True, text=True, timeout=10)
            status, said = second.returncode, second.stderr
        except subprocess.TimeoutExpired:
            status, said = None, ""
        T.check(part, status == 0, f"the second copy: status {status}")
        T.check(part, "already running" in said, f"the second copy said {said.strip()[:200]!r}")
        T.check(part, open(path, "rb").read() == before, "the second copy changed the store")
        print(f"copies: the second copy ended with status {status}: {said.strip()[:160]}", file=sys.stderr)
        s.key("6")
        time.sleep(3)
        s.kill()
        check_books(part, path, "the first copy played on")
        start_quietly(s, part, "a start after both")
        check_books(part, path, "a start after both")
    finally:
        s.close()


# ---- Damaged files ----

def drop_group(text, name):
    """The file without the group's header and lines (up to the next group)."""
    out, dropping = [], False
    for line in text.split(b"\n"):
        if line.startswith(b"["):
            dropping = line == b"[" + name + b"]"
        if not dropping:
            out.append(line)
    return b"\n".join(out)


DAMAGES = {
    "cut off mid-line": lambda t: t[: len(t) // 2],
    "binary junk appended": lambda t: t + bytes(random.Random(5).randrange(256) for _ in range(300)),
    "binary junk in [state]": lambda t: t.replace(b"Credits=", b"Cre\x00\xff\xfedits=", 1),
    "[state] group removed": lambda t: drop_group(t, b"state"),
    "[meters] group removed": lambda t: drop_group(t, b"meters"),
    "CredWon removed": lambda t: re.sub(rb"CredWon=.*\n", b"", t),
    "Credits=lots": lambda t: re.sub(rb"\nCredits=.*\n", b"\nCredits=lots\n", t),
    "Lines=4 (out of range)": lambda t: re.sub(rb"\nLines=.*\n", b"\nLines=4\n", t),
    "a broken [group line": lambda t: t.replace(b"[recall]", b"[recall", 1),
    "empty file": lambda t: b"",
    "only zero bytes": lambda t: b"\x00" * 4096,
    "CredIn=-5": lambda t: re.sub(rb"CredIn=.*\n", b"CredIn=-5\n", t),
}


def damage(game):
    part = "damaged store files (truncated, junk, bad fields, missing groups and meters)"
    for name, hurt in DAMAGES.items():
        T.case(part)
        s = e2e.Session(game, SIZE)
        try:
            s.start()
            s.add_credits(1000)
            s.key("5")
            s.key("6")
            time.sleep(4)
            s.kill()
            path = store_path(s)
            good = open(path, "rb").read()
            held, balance, _ = books(path)
            bad = hurt(good)
            with open(path, "wb") as f:
                f.write(bad)
            s.start()
            shown = box_shows(s, 3)
            T.check(part, s.proc.poll() is None, f"{name}: the game ended ({s.proc.poll()})")
            now = open(path, "rb").read()
            # Nothing the player held is lost: the file is as damaged, or rewritten
            # with the damaged text kept aside and the books as before.
            if now != bad:
                p = read_ini(path)
                T.check(part, p is not None, f"{name}: rewritten into a file that does not parse")
                h, b, why = books(path)
                T.check(part, why is None and h == held, f"{name}: the books went from {held} to {h} ({why})")
            # An empty file is a first start at 0, without a word.
            T.check(part, shown != (name == "empty file"),
                    f"{name}: the game {'said something' if shown else 'said nothing'}")
            print(f"damage {name!r}: {'a box' if shown else 'no box'}, file "
                  f"{'unchanged' if now == bad else 'rewritten'}", file=sys.stderr)
        finally:
            s.close()


# ---- A full disk ----

def disk(game):
    part = "a full disk (tmpfs of 256 KiB, filled) during play"
    T.case(part)
    s = e2e.Session(game, SIZE)
    folder = os.path.join(s.env["XDG_CONFIG_HOME"], "Marroway")
    os.makedirs(folder)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256k", "tmpfs", folder]).returncode != 0:
        T.check(part, False, "tmpfs could not be mounted (not root?)")
        s.close()
        return
    try:
        s.start()
        s.add_credits(1000)
        s.key("5")
        s.key("6")
        time.sleep(4)
        path = store_path(s)
        good = check_books(part, path, "before the disk fills")
        filler = os.path.join(folder, "filler")
        subprocess.run(["dd", "if=/dev/zero", f"of={filler}", "bs=4k"], stderr=subprocess.DEVNULL)
        before = open(path, "rb").read()
        s.key("6")
        T.check(part, box_shows(s, 5), "a game on a full disk showed no message")
        T.check(part, open(path, "rb").read() == before, "the store changed on a full disk")
        s.kill()
        os.remove(filler)
        start_quietly(s, part, "a start with room again")
        s.key("6")
        time.sleep(4)
        check_books(part, path, "a game with room again")
        s.kill()
    finally:
        if s.proc and s.proc.poll() is None:
            s.kill()
        subprocess.run(["umount", folder])
        s.close()


# ---- Folders: read-only as another user, removed, swapped, links ----

def folders(game):
    part = "folders and links: read-only (as nobody), removed while running, swapped, links"
    # Read-only, as a user the system holds to permissions.
    T.case(part)
    s = e2e.Session(game, SIZE)
    try:
        root = s.scratch.name
        os.chmod(root, 0o755)
        for d in ("config", "config/Marroway", "runtime"):
            os.makedirs(os.path.join(root, d), exist_ok=True)
            os.chown(os.path.join(root, d), 65534, 65534)
        os.chmod(os.path.join(root, "runtime"), 0o700)
        os.chmod(os.path.join(root, "config", "Marroway"), 0o555)
        real = s.game
        s.game = os.path.join(root, "as-nobody")
        with open(s.game, "w") as f:
            f.write(f"#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups {real}\n")
        os.chmod(s.game, 0o755)
        os.chmod(s.log if os.path.exists(s.log) else root, 0o755)
        with open(s.log, "a"):
            pass
        os.chmod(s.log, 0o666)
        s.env["HOME"] = root
        log = open(s.log, "a")
        s.proc = subprocess.Popen([s.game], env=s.env, stdout=log, stderr=log)
        try:
            status = s.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            status = None
        said = open(s.log, encoding="utf-8", errors="replace").read()
        # A first start in a read-only folder cannot make the store's lock: the
        # game ends with status 1 and says why on its error output, before any window.
        T.check(part, status == 1 and "Permission denied" in said,
                f"a read-only folder (as nobody): status {status}, said {said.strip()[-200:]!r}")
        print(f"read-only folder as nobody: status {status}: {said.strip().splitlines()[-1][:160] if said.strip() else ''}",
              file=sys.stderr)
        T.check(part, not os.listdir(os.path.join(root, "config", "Marroway")),
                "something was written into the read-only folder")
        if s.proc.poll() is None:
            s.kill()
    finally:
        s.close()

    # Removed while running, and a folder swapped for a link to another.
    for how in ("removed", "swapped for a link"):
        T.case(part)
        s = e2e.Session(game, SIZE)
        try:
            s.start()
            s.add_credits(1000)
            s.key("5")
            s.key("6")
            time.sleep(4)
            folder = os.path.dirname(store_path(s))
            held, _, _ = books(store_path(s))
            if how == "removed":
                shutil.rmtree(folder)
            else:
                elsewhere = os.path.join(s.scratch.name, "elsewhere")
                os.rename(folder, elsewhere)
                os.symlink(elsewhere, folder)
            s.key("6")
            time.sleep(4)
            alive = s.proc.poll() is None
            T.check(part, alive, f"folder {how}: the game ended ({s.proc.poll()})")
            shown = box_shows(s, 2)
            kept = os.path.exists(store_path(s))
            if kept:
                h, b, why = books(store_path(s))
                T.check(part, why is None and h == b, f"folder {how}: books {h} against {b} ({why})")
            print(f"folder {how}: {'a box' if shown else 'no box'}, the store "
                  f"{'is there' if kept else 'is not there'} (held {held} before)", file=sys.stderr)
            if alive:
                s.kill()
        finally:
            s.close()

    # The settings file a link to a file of another user, and to a folder.
    for target in ("another user's file", "a folder", "nothing"):
        T.case(part)
        s = e2e.Session(game, SIZE)
        try:
            folder = os.path.join(s.env["XDG_CONFIG_HOME"], "Marroway")
            os.makedirs(folder)
            victim = os.path.join(s.scratch.name, "victim")
            if target == "a folder":
                os.makedirs(victim)
            elif target == "another user's file":
                with open(victim, "w") as f:
                    f.write("[meters]\nCredIn=5\n")
                os.chown(victim, 65534, 65534)
            os.symlink(victim, os.path.join(folder, "Marroway.ini"))
            before = open(victim, "rb").read() if os.path.isfile(victim) else None
            s.start()
            shown = box_shows(s, 4)
            if not shown:  # told at the first write, then (the box keeps the menu open)
                try:
                    s.add_credits(1000)
                except e2e.Failure:
                    pass
                shown = box_shows(s, 4)
            T.check(part, shown, f"a link to {target}: no message")
            after = open(victim, "rb").read() if os.path.isfile(victim) else None
            T.check(part, after == before, f"a link to {target}: the target changed")
            T.check(part, os.path.islink(os.path.join(folder, "Marroway.ini")),
                    f"a link to {target}: the link was replaced")
            s.kill()
        finally:
            s.close()


# ---- The tools' hostile inputs ----

def tools(build):
    part = "the tools' hostile inputs"
    par = os.path.join(build, "tools", "par", "marroway-par")
    sim = os.path.join(build, "tools", "sim", "marroway-sim")
    scratch = tempfile.mkdtemp(prefix="marroway-probe-")
    fifo = os.path.join(scratch, "fifo")
    os.mkfifo(fifo)
    big = os.path.join(scratch, "big.json")
    with open(big, "wb") as f:
        f.write(b"{" + b" " * (16 * 1024 * 1024) + b"}")
    junk = os.path.join(scratch, "junk.json")
    with open(junk, "wb") as f:
        f.write(bytes(random.Random(3).randrange(256) for _ in range(5000)))
    report = os.path.join(scratch, "report.json")
    subprocess.run([sim, "--games", "1000", "--json"], stdout=open(report, "w"), check=True)
    long_line = os.path.join(scratch, "long")
    with open(long_line, "w") as f:
        f.write("1 " * 3000 + "\n")
    cases = [
        ([par, "eval"], "/dev/zero", {1}),
        ([par, "eval"], long_line, {1}),
        ([par, "eval"], None, {1}, "1 2 3 4\n"),
        ([par, "eval"], None, {1}, "1 2 3 4 13\n"),
        ([par, "eval"], None, {1}, "1 2 3 4 99999999999999999999\n"),
        ([par, "--game", fifo], None, {1, 2}),
        ([par, "--game", "/dev/zero"], None, {1, 2}),
        ([par, "--game", big], None, {1, 2}),
        ([par, "--game", junk], None, {1}),
        ([par, "--game", scratch], None, {1, 2}),
        ([par, "--strips", "3"], None, {2}),
        ([par, "--threads", "65"], None, {2}),
        ([par, "--threads", "0"], None, {2}),
        ([par, "--threads"], None, {2}),
        ([par, "--game"], None, {2}),
        ([par, "--strips", "1", "--strips", "2"], None, {2}),
        ([par, "--export-game", "--json"], None, {2}),
        ([sim, "merge", fifo], None, {3}),
        ([sim, "merge", big], None, {3}),
        ([sim, "merge", junk], None, {3}),
        ([sim, "merge", "/dev/zero"], None, {3}),
        ([sim, "merge", scratch], None, {3}),
        ([sim, "merge"], None, {2}),
        ([sim, "merge", report, report], None, {3}),
        ([sim, "--games", "0"], None, {2}),
        ([sim, "--games", "99999999999999999999"], None, {2}),
        ([sim, "--games", "-5"], None, {2}),
        ([sim, "--lines", "4"], None, {2}),
        ([sim, "--bet", "3"], None, {2}),
        ([sim, "--seed", "-1"], None, {2}),
        ([sim, "--seed", "18446744073709551616"], None, {2}),
        ([sim, "--threads", "0"], None, {2}),
        ([sim, "--threads", "257"], None, {2}),
        ([sim, "--shard", "3/2"], None, {2}),
        ([sim, "--shard", "0/0"], None, {2}),
        ([sim, "--shard"], None, {2}),
        ([sim, "--gamble-steps", "3"], None, {2}),
        ([sim, "--gamble", "colour", "--gamble-steps", "6"], None, {2}),
        ([sim, "--chunk-games", "0"], None, {2}),
        ([sim, "--type", "dollars"], None, {2}),
        ([sim, "--plot", scratch, "--games", "10"], None, {2, 4}),
        ([sim, "--games", "10", "--games", "10"], None, {2}),
        ([sim, "--list-games", "--threads", "2", "--games", "2000000"], None, {2}),
        ([sim, "--json", "--games", "10"], "/dev/null", {0}, None, "/dev/full"),
    ]
    for c in cases:
        argv, stdin, expected = c[0], c[1], c[2]
        text = c[3] if len(c) > 3 else None
        out = c[4] if len(c) > 4 else None
        T.case(part)
        what = " ".join(os.path.basename(a) if a.startswith(scratch) else a for a in argv[1:])
        what = f"{os.path.basename(argv[0])} {what}" + (f" < {os.path.basename(stdin)}" if stdin else "")
        try:
            done = subprocess.run(argv, input=text.encode() if text else None,
                                  stdin=open(stdin, "rb") if stdin else (None if text else subprocess.DEVNULL),
                                  stdout=open(out, "wb") if out else subprocess.PIPE, stderr=subprocess.PIPE,
                                  timeout=30)
        except subprocess.TimeoutExpired:
            T.check(part, False, f"{what}: no answer within 30 s")
            continue
        code = done.returncode
        if out == "/dev/full":
            expected = {4}
        T.check(part, code in expected, f"{what}: status {code}, expected {sorted(expected)}")
        said = done.stderr.decode(errors="replace").strip()
        T.check(part, 0 < len(said) < 2000, f"{what}: said {len(said)} characters on standard error")
        print(f"{what}: {code}: {said.splitlines()[0][:110] if said else ''}", file=sys.stderr)
    shutil.rmtree(scratch)


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--kills", type=int, default=40)
    parser.add_argument("--renames", type=int, default=6)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--only", nargs="*", default=None)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    game = os.path.join(build, "marroway")
    e2e.load_layout(os.path.join(build, "src", "ui", "marroway-layout"))
    rng = random.Random(args.seed)
    parts = {
        "tools": lambda: tools(build),
        "kills": lambda: kills(game, args.kills, rng),
        "renames": lambda: renames(game, args.renames, rng),
        "copies": lambda: copies(game),
        "damage": lambda: damage(game),
        "disk": lambda: disk(game),
        "folders": lambda: folders(game),
    }
    for name in args.only or parts:
        try:
            parts[name]()
        except e2e.Failure as e:
            T.check(name, False, f"stopped: {e}")
    T.print()
    return 1 if any(f for _, _, f in T.rows.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
