#!/usr/bin/python3
"""Plays the installed game for the package test, by its accessible names:
the window comes up, 1000 credits are added in the player menu, the menu
closes, and Quit ends the game with status 0. The caller gives the display,
the scratch store and runtime folder in the environment, and checks the store.

usage: package_play.py GAME LOG_FILE [WORKING_FOLDER]
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_game import Bus, Failure, Reader, game_env, in_session  # noqa: E402


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    status = in_session()
    if status is not False:
        return status
    game, log_file = sys.argv[1], sys.argv[2]
    cwd = sys.argv[3] if len(sys.argv) > 3 else None
    env = game_env(os.environ)
    bus = Bus(env)
    log = open(log_file, "w")
    proc = subprocess.Popen([game], cwd=cwd, env=env, stdout=log, stderr=log)

    def fail(message):
        with open(log_file, encoding="utf-8", errors="replace") as f:
            said = f.read().strip()
        raise Failure(message + (f"; the game said: {said[-1000:]}" if said else ""))

    try:
        at = Reader(proc, fail)
        main_screen = at.window("Marroway", 20)
        print("package-test: the game's window is up")
        at.press(main_screen, "Menu")
        menu = at.window("Player Menu")
        # The menu shows 1000 credits to add when it opens.
        amount = at.find(menu, "Set Credits to", ("panel",))
        shown = [a.name for a in at.items(amount) if a.getRoleName() == "label" and a.name.isdigit()]
        if shown != ["1000"]:
            fail(f"the menu shows {shown} to add, not 1000")
        at.press(menu, "Add Credits")
        at.wait(lambda: at.figure(main_screen, "Credits") == 1000, "Credits 1000 on the main screen")
        at.press(menu, "Exit")
        at.wait(lambda: at.gone(menu), "the menu closed")
        at.press(main_screen, "Quit")
        try:
            status = proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fail("Quit did not end the game")
        if status != 0:
            fail(f"the game ended with status {status}")
        print("package-test: the game quit with status 0")
        return 0
    except Failure as e:
        print(f"package-test: {e}", file=sys.stderr)
        return 1
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        bus.close()
        log.close()


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print(f"package-test: {e}", file=sys.stderr)
        sys.exit(1)
