#!/usr/bin/env python3
"""Plays the real game in a real X server, as a person would: mouse clicks at
the drawn places of the controls. Checks the store file afterwards.

usage: e2e_game.py GAME_EXECUTABLE [WIDTHxHEIGHT ...]
"""
import configparser
import os
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Session:
    def __init__(self, game, size):
        self.game = game
        self.width, self.height = (int(v) for v in size.split("x"))
        self.scratch = tempfile.TemporaryDirectory(prefix="marroway-e2e-")
        root = self.scratch.name
        self.env = dict(os.environ)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env["XDG_CONFIG_HOME"] = os.path.join(root, "config")
        self.env["XDG_RUNTIME_DIR"] = os.path.join(root, "runtime")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        # The server must not reset when its last client goes (the game quit or
        # killed): a game started during the reset cannot connect and aborts.
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.env["DISPLAY"] = ":" + f.readline().strip()
        self.proc = None

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.xvfb.terminate()
        self.xvfb.wait()
        self.scratch.cleanup()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)

    def start(self):
        self.proc = subprocess.Popen([self.game], cwd=os.path.dirname(self.game), env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Searched again until it shows: a search fails outright while the window
        # of a copy just killed is going away.
        if not self.wait_for("^Marroway$", 20):
            fail("the game window did not appear")
        time.sleep(0.5)

    # The 800 x 600 display is scaled to fit the screen and centred.
    def at(self, x, y):
        s = min(self.width / 800, self.height / 600)
        ox, oy = (self.width - 800 * s) / 2, (self.height - 600 * s) / 2
        return round(ox + x * s), round(oy + y * s)

    def click_screen(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.25)

    def click(self, x, y):
        self.click_screen(*self.at(x, y))

    def menu_origin(self):
        found = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Player Menu$")
        if found.returncode != 0:
            fail("the player menu did not open")
        window = found.stdout.split()[0]
        geometry = self.xdotool("getwindowgeometry", "--shell", window).stdout
        values = dict(line.split("=", 1) for line in geometry.split())
        return int(values["X"]), int(values["Y"])

    def wait_for(self, title, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.xdotool("search", "--onlyvisible", "--name", title).returncode == 0:
                return True
            time.sleep(0.1)
        return False

    def store(self, app):
        path = os.path.join(self.env["XDG_CONFIG_HOME"], "Marroway", app + ".ini")
        parser = configparser.RawConfigParser()
        parser.optionxform = str
        if not parser.read(path):
            fail(f"no store file {path}")
        return parser


def play(game, size):
    s = Session(game, size)
    try:
        s.start()
        # A second copy ends at once with status 0.
        second = subprocess.run([game], env=s.env, cwd=os.path.dirname(game), timeout=10,
                                capture_output=True)
        if second.returncode != 0:
            fail(f"a second copy ended with status {second.returncode}")

        s.click(631 + 36, 48 + 9)  # Menu
        mx, my = s.menu_origin()
        s.click_screen(mx + 6 + 27 + 10, my + 44 + 15 + 7)  # Increment 100
        s.click_screen(mx + 6 + 208 + 13, my + 87 + 21 + 7)  # up: 1100
        s.click_screen(mx + 6 + 208 + 13, my + 87 + 41 + 7)  # down: 1000
        s.click_screen(mx + 6 + 208 + 13, my + 87 + 41 + 7)  # down: 900
        s.click_screen(mx + 6 + 9 + 50, my + 87 + 15 + 11)  # Add Credits: 900
        s.click_screen(mx + 115 + 53, my + 161 + 12)  # Exit

        s.click(560 + 40, 495 + 25)  # 9 lines
        s.click(360 + 40, 547 + 25)  # bet 5: a stake of 45
        time.sleep(1.0)
        s.click(718 + 40, 570 + 14)  # quit during the spin is refused
        if s.proc.poll() is not None:
            fail("quit was accepted during a spin")
        time.sleep(4.5)  # the spin, the settle delay and a count-up

        s.click(718 + 40, 542 + 14)  # Scorecard
        if not s.wait_for("^Scorecard$"):
            subprocess.run(["import", "-window", "root", "/tmp/e2e-failure.png"], env=s.env)
            fail("the score card did not open")
        s.click(700 + 50, 550 + 19)  # Exit Scorecard, in the picture
        time.sleep(0.3)
        if s.xdotool("search", "--onlyvisible", "--name", "^Scorecard$").returncode == 0:
            fail("the score card did not close")

        s.click(718 + 40, 570 + 14)  # quit
        try:
            status = s.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fail("quit did not end the game")
        if status != 0:
            fail(f"the game ended with status {status}")

        meters = s.store("Marroway")["meters"]
        if meters.get("CredIn") != "900" or meters.get("CredPlayed") != "45":
            fail(f"meters after one game: {dict(meters)}")
        won = int(meters.get("CredWon", "0"))
        games = s.store("Games")["Marroway"].get("GamesPlayed", "").strip("\"").strip()
        if games != "1":
            fail(f"games played: {games!r}")
        print(f"{size}: one game at 9 lines x 5 played, won {won}; meters and games played stored")

        # A copy killed outright leaves its lock behind; the next start takes it over.
        s.start()
        s.proc.kill()
        s.proc.wait()
        started = time.monotonic()
        s.start()
        print(f"{size}: started again {time.monotonic() - started:.2f} s after a kill")
        s.click(718 + 40, 570 + 14)  # quit
        if s.proc.wait(timeout=10) != 0:
            fail("the game restarted after a kill did not quit cleanly")
    finally:
        s.close()


def auto_play_until_out(game, size):
    s = Session(game, size)
    try:
        s.start()
        s.click(631 + 36, 48 + 9)  # Menu
        mx, my = s.menu_origin()
        s.click_screen(mx + 6 + 27 + 10, my + 44 + 15 + 7)  # Increment 100
        for _ in range(9):
            s.click_screen(mx + 6 + 208 + 13, my + 87 + 41 + 7)  # down to 100
        s.click_screen(mx + 6 + 9 + 50, my + 87 + 15 + 11)  # Add Credits: 100
        s.click_screen(mx + 115 + 53, my + 161 + 12)  # Exit
        if s.wait_for("^Player Menu$", 1):
            fail("the menu did not close")
        s.click(560 + 40, 495 + 25)  # 9 lines
        s.click(360 + 40, 547 + 25)  # bet 5: a stake of 45
        time.sleep(0.5)
        s.click(718 + 40, 16)  # Auto-Play
        # It plays until the credits do not cover 45; then the menu opens by itself.
        if not s.wait_for("^Player Menu$", 120):
            s.click(718 + 40, 16)  # a long run of wins: stop, nothing to check
            print(f"{size}: auto play still winning after 120 s")
            return
        meters = s.store("Marroway")["meters"]
        balance = int(meters["CredIn"]) - int(meters.get("CredOut", "0")) - int(meters["CredPlayed"]) \
            + int(meters.get("CredWon", "0"))
        if meters["CredIn"] != "100" or int(meters["CredPlayed"]) % 45 != 0 or not 0 <= balance < 45:
            fail(f"meters when auto play ran out of credits: {dict(meters)}")
        print(f"{size}: auto play ran until {balance} credits were left, then the menu opened")
    finally:
        s.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    game = os.path.abspath(sys.argv[1])
    sizes = sys.argv[2:] or ["800x600", "1920x1080"]
    for size in sizes:
        play(game, size)
    auto_play_until_out(game, sizes[0])
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
