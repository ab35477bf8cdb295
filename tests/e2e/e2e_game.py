#!/usr/bin/python3
"""Plays the real game in a real X server, as a person would: its controls
pressed by their accessible names (AT-SPI), keys, and a few mouse clicks where
the click itself is checked. Checks the store file after each scenario.

usage: e2e_game.py [--seeded SEEDED_GAME --sim SIMULATOR] [--only SCENARIO] [--shots DIR]
                   [--layout LAYOUT_TOOL] GAME [WIDTHxHEIGHT ...]
       e2e_game.py --sim SIMULATOR --find-seeds [--count N]

GAME is the shipped executable; LAYOUT_TOOL (marroway-layout) prints where
its controls are drawn, where the test reads the screen to see what a player
sees. The controls are found and pressed by name, in a D-Bus session of the
test's own with the accessibility bus in it (Debian's python3-pyatspi: run
with /usr/bin/python3). SEEDED_GAME is the same game built with the
seed hook (MARROWAY_SEED): with it and the simulator, which plays the same
games on the same seed, the free games, the double-up, auto play, kills during
a spin and on the double-up, the recall, quick stop and mute are played on
seeds whose games are known in advance, and the store is checked against the
simulator's figures. The seeded build also writes each cue its sound port
plays to the file named by MARROWAY_SOUND_LOG. --find-seeds lists seeds that
fit those scenarios. The recall's screenshots go to DIR (default: e2e-shots
beside GAME).
"""
import argparse
import configparser
import hashlib
import json
import mmap
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from atspi_game import Bus, Failure, Reader, game_env, in_session

# Every place and colour below comes from the game's own tables, printed by
# marroway-layout (--layout), and is filled in by load_layout before any scenario.
BACKGROUND = BLACK = None  # the main screen's olive; the double-up screen's background
DISPLAY_W = DISPLAY_H = None  # the display the windows lay out, scaled to fit the screen
# Where controls and figures are drawn, in display pixels (x, y, width, height)
# of the 800 x 600 display: read from the screen, never clicked.
LINES = BETS = GO_PLAY_FREE = DOUBLE_UP = TAKE_WIN = HISTORY = REELS = FIGURES = None

# The controls' accessible names, as a screen reader reads them.
GUESS_NAMES = {"red": "Red", "black": "Black", "heart": "Hearts", "diamond": "Diamonds", "spade": "Spades",
               "club": "Clubs"}


def lines_name(n):
    return "1 Line" if n == 1 else f"{n} Lines"


def load_layout(tool):
    """Reads the windows' places from the layout tool."""
    global BACKGROUND, BLACK, DISPLAY_W, DISPLAY_H, LINES, BETS, GO_PLAY_FREE, DOUBLE_UP, TAKE_WIN, HISTORY, REELS, FIGURES
    done = subprocess.run([tool], capture_output=True, text=True)
    if done.returncode != 0:
        raise Failure(f"{tool} failed: {done.stderr.strip()}")
    table = json.loads(done.stdout)
    windows = table["windows"]
    DISPLAY_W, DISPLAY_H = table["display"]["width"], table["display"]["height"]
    game, gamble = windows["Form1"], windows["doubleUp"]
    BACKGROUND, BLACK = tuple(table["colours"]["olive"]), tuple(table["colours"]["black"])
    GO_PLAY_FREE, DOUBLE_UP, REELS = game["cmdGoPlayFree"], game["cmdDoubleUp"], game["Target"]
    # The buttons by the lines and the bet per line they choose (read from the screen).
    LINES = {n: game[f"cmdPlayLines{i}"] for i, n in enumerate((1, 3, 5, 7, 9), 1)}
    BETS = {n: game[f"cmdBet{i}"] for i, n in enumerate((1, 2, 5, 10, 20), 1)}
    # Bet, Won and Credits with their captions.
    FIGURES = union([game[n] for n in ("lblBet", "lblBetValue", "lblWon", "lblWonValue", "lblStatCaption1",
                                       "lblStatValue1")])
    TAKE_WIN = gamble["back"]
    HISTORY = [gamble[f"Icons{i}"] for i in range(10)]  # the previous cards, newest first


def union(rects):
    left, top = min(r[0] for r in rects), min(r[1] for r in rects)
    right, bottom = max(r[0] + r[2] for r in rects), max(r[1] + r[3] for r in rects)
    return left, top, right - left, bottom - top


# The seeds of the scenarios that must know their games (see --find-seeds).
# Each is checked against the simulator before it is played.
# 157: the first seed on which the first game at 9 lines x 1 awards free games
# and they award no more, so the feature is as short as it can be (16 games).
# Its last free game wins, so the take-out afterwards has a win to collect.
FREE_GAMES_SEED = 157
# 41: the first seed on which the first two games at 9 lines x 1 win without
# free games, the first double-up turns up a heart (red and hearts win) and the
# second a black card.
DOUBLE_UP_SEED = 41
# 14: the first seed on which auto play at 9 lines x 5 from 100 credits plays
# three games, the fewest that need a win: the first game loses, the second
# wins 50, which is collected before the third stake (the 10 credits left would
# not cover it); the third loses and the menu opens.
AUTO_PLAY_SEED = 14
# 7: the first seed whose first game at 9 lines x 1 wins without free games,
# so a kill during its spin leaves a win to be paid once when the game is
# finished at the next start. The quit-and-start, quick stop and mute
# scenarios play it too.
KILL_SPIN_SEED = 7
# 1: the first twelve games at 9 lines x 1 award no free games, so auto play
# plays exactly the twelve games the recall is checked against.
RECALL_SEED = 1


class Sim:
    """The simulator: the same games as the seeded window, in virtual time."""

    def __init__(self, path):
        self.path = path
        self.cache = {}

    def run(self, seed, games, lines, bet, gamble="never"):
        key = (seed, games, lines, bet, gamble)
        if key not in self.cache:
            command = [self.path, "--games", games, "--seed", seed, "--lines", lines, "--bet", bet,
                       "--gamble", gamble, "--threads", 1, "--json"]
            out = subprocess.run([str(v) for v in command], capture_output=True, text=True, timeout=60)
            if out.returncode != 0:
                raise Failure(f"the simulator failed: {out.stderr.strip()}")
            self.cache[key] = json.loads(out.stdout)
        return self.cache[key]

    def games(self, seed, games, lines=9, bet=1):
        """Each game of the run in order, paid or free: (stops, recall text). The
        stops are the five reels' drawn start entries and the stop pattern, as
        the store's saved game keeps them; the recall text is the store's."""
        key = ("list", seed, games, lines, bet)
        if key not in self.cache:
            command = [self.path, "--games", games, "--seed", seed, "--lines", lines, "--bet", bet,
                       "--list-games"]
            out = subprocess.run([str(v) for v in command], capture_output=True, text=True, timeout=60)
            if out.returncode != 0:
                raise Failure(f"the simulator failed: {out.stderr.strip()}")
            listed = []
            for line in out.stdout.splitlines():
                stops, recall = line.split(": stops ", 1)[1].split("; recall ", 1)
                listed.append(([int(v) for v in stops.replace(" pattern", "").split()], recall))
            self.cache[key] = listed
        return self.cache[key]

    def plain_wins(self, seed, games):
        """The first `games` games at 9 lines x 1, when none awards free games."""
        r = self.run(seed, games, 9, 1)
        return r if r["awards"] == 0 and r["games"] == games else None

    # What each seeded scenario needs of its seed; None when the seed does not fit.
    def free_games(self, seed):
        r = self.run(seed, 1, 9, 1)
        return r if r["awards"] == 1 and r["free_games"] == 15 else None

    def double_up(self, seed, gamble):
        """The first game's double-up won at the first guess, the second's lost."""
        first, both = self.run(seed, 1, 9, 1, gamble), self.run(seed, 2, 9, 1, gamble)
        if first["awards"] or both["awards"] or first["gamble_offers"] != 1 or both["gamble_offers"] != 2:
            return None
        if first["gamble_returned"] == 0 or both["gamble_returned"] != first["gamble_returned"]:
            return None
        return first, both

    def auto_play(self, seed, credits=100, lines=9, bet=5):
        """The games auto play plays from `credits` until they do not cover the
        stake: each win joins the balance before the next stake. None unless a
        win is collected before a stake that the balance alone would not cover."""
        stake = lines * bet
        for games in range(1, 8):
            r = self.run(seed, games, lines, bet)
            if r["awards"]:
                return None
            if credits - stake * games + r["returned"] < stake:
                return (games, r) if credits - stake * games < 0 else None
        return None


class Session:
    """The game in an Xvfb server of its own, with a scratch store and runtime folder."""

    def __init__(self, game, size, seed=None):
        self.game = game
        self.size = size
        self.width, self.height = (int(v) for v in size.split("x"))
        self.scratch = tempfile.TemporaryDirectory(prefix="marroway-e2e-")
        root = self.scratch.name
        self.env = game_env(os.environ)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env.pop("MARROWAY_SEED", None)
        if seed is not None:
            self.env["MARROWAY_SEED"] = str(seed)
        self.env["XDG_CONFIG_HOME"] = os.path.join(root, "config")
        self.env["XDG_RUNTIME_DIR"] = os.path.join(root, "runtime")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        # The seeded build writes each cue that reaches its sound port there; the shipped game never does.
        self.sound_log = os.path.join(root, "sounds.log")
        self.env["MARROWAY_SOUND_LOG"] = self.sound_log
        # The server keeps its screen in a file there: what is drawn can be read back.
        fbdir = os.path.join(root, "fb")
        os.makedirs(fbdir)
        self.framebuffer = os.path.join(fbdir, "Xvfb_screen0")
        # The server must not reset when its last client goes (the game quit or
        # killed): a game started during the reset cannot connect and aborts.
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset", "-fbdir", fbdir],
            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.env["DISPLAY"] = ":" + f.readline().strip()
        self.screen = None
        self.log = os.path.join(root, "game.log")
        self.proc = None
        self.a11y = None  # the running game over AT-SPI

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.screen is not None:
            self.screen.close()
        self.xvfb.terminate()
        self.xvfb.wait()
        self.scratch.cleanup()

    def fail(self, message):
        """Keeps the screen as it is (an XWD file) and fails."""
        kept = os.path.join(tempfile.gettempdir(), f"marroway-e2e-failure-{self.size}.xwd")
        try:
            shutil.copyfile(self.framebuffer, kept)
            message += f" (the screen: {kept})"
            with open(self.log, encoding="utf-8", errors="replace") as f:
                said = list(dict.fromkeys(f.read().splitlines()))  # each line once
            if said:
                message += "\nthe game said:\n" + "\n".join(said[-20:])
        except OSError:
            pass
        raise Failure(f"{self.size}: {message}")

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)

    def start(self):
        with open(self.log, "a") as log:
            self.proc = subprocess.Popen([self.game], cwd=os.path.dirname(self.game), env=self.env,
                                         stdout=log, stderr=log)
        # Searched again until it shows: a search fails outright while the window
        # of a copy just killed is going away.
        if not self.wait_for("^Marroway$", 20):
            status = self.proc.poll()
            ended = f"the game ended with status {status}" if status is not None else "the game runs"
            self.fail(f"the game window did not appear ({ended})")
        self.a11y = Reader(self.proc, self.fail)
        self.a11y.window("Marroway")
        time.sleep(0.5)

    def quit(self, tries=1):
        """Quit, pressed up to `tries` times 1.5 s apart: it is refused until a
        game has settled and its win is counted up."""
        for attempt in range(tries):
            self.press("Quit")
            try:
                status = self.proc.wait(timeout=10 if attempt + 1 == tries else 1.5)
                break
            except subprocess.TimeoutExpired:
                pass
        else:
            self.fail(f"quit did not end the game (pressed {tries} times)")
        if status != 0:
            self.fail(f"the game ended with status {status}")

    def kill(self):
        """Ends the game outright (SIGKILL), as a crash or a power loss would."""
        self.proc.kill()
        self.proc.wait()

    # ---- The controls, by name ----

    def press(self, name, window="Marroway", seconds=10):
        """Presses a control of a shown window by its accessible name, once it takes input."""
        self.a11y.press(self.a11y.window(window, seconds), name, seconds=seconds)

    def tick(self, name, window="Player Menu"):
        """A radio button or check box of Qt's own, by name: clicked where it is.
        (Its AT-SPI action is Toggle, which Qt carries out without the click
        the menu listens to.)"""
        root = self.a11y.window(window)
        control = self.a11y.find(root, name, ("radio button", "check box"))
        x, y, w, h = self.a11y.extents(control)
        self.click_screen(x + min(w // 2, 8), y + h // 2)  # on its mark

    def press_now(self, name, window="Marroway"):
        """Presses a control by name whether or not it takes input now (the game refuses it or not)."""
        control = self.a11y.find(self.a11y.window(window), name)
        action = control.queryAction()
        action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
        time.sleep(0.2)

    def click_name(self, name, window="Marroway"):
        """A mouse click in the middle of a control, where the game says over AT-SPI that it is."""
        x, y, w, h = self.a11y.extents(self.a11y.find(self.a11y.window(window), name))
        if w <= 0 or h <= 0:
            self.fail(f"\"{name}\" has no place on the screen ({x}, {y}, {w}, {h})")
        self.click_screen(x + w // 2, y + h // 2)

    # ---- Where things are ----

    # The 800 x 600 display is scaled to fit the screen and centred.
    def at(self, x, y):
        s = min(self.width / DISPLAY_W, self.height / DISPLAY_H)
        ox, oy = (self.width - DISPLAY_W * s) / 2, (self.height - DISPLAY_H * s) / 2
        return round(ox + x * s), round(oy + y * s)

    def click_screen(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.25)

    def visible(self, title):
        return bool(self.viewable(title))

    def wait_for(self, title, seconds=10):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.visible(title):
                return True
            time.sleep(0.1)
        return False

    def wait_until(self, condition, seconds, what):
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                self.fail(f"{what} within {seconds} s")
            time.sleep(0.05)

    def viewable(self, title):
        """The windows of that title that are shown."""
        found = self.xdotool("search", "--onlyvisible", "--name", title)
        return found.stdout.split() if found.returncode == 0 else []

    def geometry(self, window):
        """(x, y, width, height) of a window, or None when it has gone."""
        found = self.xdotool("getwindowgeometry", "--shell", window)
        try:
            values = dict(line.split("=", 1) for line in found.stdout.split())
            return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        except (KeyError, ValueError):
            return None

    # ---- What is drawn ----

    def layout(self):
        """The server's screen file (XWD), mapped: the data, where the pixels
        start, the bytes of a row and the byte order."""
        if self.screen is None:
            with open(self.framebuffer, "rb") as f:
                self.screen = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        data = self.screen
        header = struct.unpack(">25I", data[:100])
        header_size, byte_order, bits, line_bytes, colours = (header[0], header[7], header[11], header[12],
                                                              header[19])
        if bits != 32:
            raise Failure(f"the screen file has {bits} bits a pixel, not 32")
        return data, header_size + 12 * colours, line_bytes, "little" if byte_order == 0 else "big"

    def picture(self, rect=None):
        """A digest of every pixel of a display rectangle (the whole screen when None)."""
        data, start, line_bytes, _ = self.layout()
        if rect is None:
            return hashlib.blake2b(data[start:start + self.height * line_bytes], digest_size=16).digest()
        x, y, w, h = rect
        (left, top), (right, bottom) = self.at(x, y), self.at(x + w, y + h)
        digest = hashlib.blake2b(digest_size=16)
        for row in range(top, bottom):
            i = start + row * line_bytes
            digest.update(data[i + 4 * left:i + 4 * right])
        return digest.digest()

    def screenshot(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        r = subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True, text=True,
                           timeout=60)
        if r.returncode != 0:
            self.fail(f"import could not take {path}: {r.stderr.strip()}")

    def pixels(self, points):
        """The colours at these screen points, from the server's screen file (XWD)."""
        data, start, line_bytes, order = self.layout()
        result = []
        for x, y in points:
            i = start + y * line_bytes + 4 * x
            v = int.from_bytes(data[i:i + 4], order)
            result.append(((v >> 16) & 255, (v >> 8) & 255, v & 255))
        return result

    def grid(self, rect):
        """The colours of a 5 x 5 grid of points inside a control."""
        x, y, w, h = rect
        return self.pixels([self.at(x + w * (i + 0.5) / 5, y + h * (j + 0.5) / 5)
                            for i in range(5) for j in range(5)])

    def drawn(self, rect, background=None):
        """True when most of the grid differs from the background (the olive unless given)."""
        background = background or BACKGROUND
        return sum(p != background for p in self.grid(rect)) >= 15

    def free_games_button(self):
        # Its face is pink: red full, green and blue well below.
        x, y, w, h = GO_PLAY_FREE
        points = [self.at(x + 20 + k * (w - 40) / 4, y + 15) for k in range(5)]
        return all(r > 200 and g < 200 and b < 200 and r - g > 40 for r, g, b in self.pixels(points))

    # ---- The store ----

    def store(self, app):
        path = os.path.join(self.env["XDG_CONFIG_HOME"], "Marroway", app + ".ini")
        parser = configparser.RawConfigParser()
        parser.optionxform = str
        if not parser.read(path):
            self.fail(f"no store file {path}")
        return parser

    def meters(self):
        m = self.store("Marroway")["meters"]
        return {k: int(m.get(k, "0")) for k in ("CredIn", "CredOut", "CredPlayed", "CredWon")}

    def games_played(self):
        path = os.path.join(self.env["XDG_CONFIG_HOME"], "Marroway", "Games.ini")
        if not os.path.exists(path):
            return 0
        return int(self.store("Games")["Marroway"].get("GamesPlayed", "0").strip("\"").strip() or 0)

    def value(self, section, key, app="Marroway"):
        """A key of the store's file as the game wrote it, its quotes taken off; None when absent."""
        store = self.store(app)
        if not store.has_section(section) or key not in store[section]:
            return None
        text = store[section][key]
        return text[1:-1] if len(text) >= 2 and text[0] == text[-1] == '"' else text

    def recalled(self):
        """The store's recalled games, newest first."""
        games = [self.value("recall", f"Game{i}") for i in range(1, 11)]
        return [g for g in games if g not in (None, "-")]

    def figures(self):
        """The saved game's figures: credits (the balance), returned, the stake shown, the pending win and
        whether it shows."""
        keys = {"credits": "Credits", "returned": "Returned", "stake": "BetShown", "won": "Won", "shown": "WonShown"}
        return {name: int(self.value("state", key) or 0) for name, key in keys.items()}

    def settled(self):
        """No game in flight on record: the last game was settled and paid."""
        return self.value("state", "SpinStops") in (None, "-")

    def sounds(self):
        """The cues the seeded build's sound port played so far: (file, time on the monotonic clock)."""
        try:
            with open(self.sound_log, encoding="utf-8") as f:
                return [(w[0], float(w[1])) for w in (line.split() for line in f) if len(w) == 2]
        except FileNotFoundError:
            return []

    def expect_meters(self, what, **expected):
        now = self.meters()
        wrong = {k: (now[k], v) for k, v in expected.items() if now[k] != v}
        if wrong:
            self.fail(f"{what}: meters {now}, expected " +
                      ", ".join(f"{k} {v}" for k, (_, v) in wrong.items()))

    def expect_games(self, what, expected):
        if self.games_played() != expected:
            self.fail(f"{what}: {self.games_played()} games played, expected {expected}")

    # ---- The player's steps ----

    def menu(self):
        """Opens the player menu by its button."""
        self.press("Menu")
        self.a11y.window("Player Menu")

    def close_menu(self):
        menu = self.a11y.window("Player Menu")
        self.press("Exit", "Player Menu")
        self.a11y.wait(lambda: self.a11y.gone(menu), "the menu closed", 2)

    def add_credits(self, amount):
        """Through the player menu: 1000 is shown when it first opens; 100s by the arrows."""
        self.menu()
        if amount != 1000:
            self.tick("100")  # Increment 100
            steps = (amount - 1000) // 100
            for _ in range(abs(steps)):
                self.press("More" if steps > 0 else "Less", "Player Menu")
        self.press("Add Credits", "Player Menu")
        self.close_menu()

    def bet(self, per_line):
        """A bet press starts a game; while a win is still counted up it does
        nothing, and during the spin it started, nothing either: it is pressed
        again only when no game has started, so it never starts two."""
        before = self.games_played()
        for _ in range(10):
            self.press(f"Bet {per_line}")
            deadline = time.monotonic() + 1.0
            while time.monotonic() < deadline:
                if self.games_played() == before + 1:
                    return
                time.sleep(0.05)
        self.fail(f"a press of bet {per_line} started no game")

    def key(self, name):
        self.xdotool("key", "--clearmodifiers", name)
        time.sleep(0.25)

    def press_until_played(self, key, games):
        """Presses a key that starts a game until the store has counted it (a
        press during a count-up does nothing)."""
        for _ in range(10):
            self.key(key)
            deadline = time.monotonic() + 1.0
            while time.monotonic() < deadline:
                if self.games_played() == games:
                    return
                time.sleep(0.05)
        self.fail(f"{key} started no game")

    def take_out(self, button):
        """"Take Out Credits" in the player menu, answered Yes or No."""
        self.menu()
        self.press("Take Out Credits", "Player Menu")
        self.a11y.answer(button)
        self.close_menu()


def run_session(game, size, scenario, seed=None):
    s = Session(game, size, seed)
    started = time.monotonic()
    try:
        scenario(s)
    finally:
        s.close()
    return time.monotonic() - started


# ---- Scenarios ----

def one_game(s):
    """Start-up, a second copy, the menu, one game, quit refused mid-spin, the
    score card, taking out with No and with Yes, quit, kill and restart."""
    s.start()
    # A second copy ends at once with status 0.
    second = subprocess.run([s.game], env=s.env, cwd=os.path.dirname(s.game), timeout=10, capture_output=True)
    if second.returncode != 0:
        s.fail(f"a second copy ended with status {second.returncode}")

    # The menu by its names; the main screen's controls by mouse clicks where
    # the game says over AT-SPI that they are, as a person would click them.
    s.click_name("Menu")
    s.a11y.window("Player Menu")
    s.tick("100")  # Increment 100
    s.press("More", "Player Menu")  # up: 1100
    s.press("Less", "Player Menu")  # down: 1000
    s.press("Less", "Player Menu")  # down: 900
    s.press("Add Credits", "Player Menu")  # 900
    s.close_menu()

    s.click_name("9 Lines")
    s.click_name("Bet 5")  # a stake of 45
    time.sleep(1.0)
    s.click_name("Quit")  # quit during the spin is refused
    if s.proc.poll() is not None:
        s.fail("quit was accepted during a spin")
    time.sleep(4.5)  # the spin, the settle delay and a count-up

    s.click_name("Scorecard")
    if not s.wait_for("^Scorecard$"):
        s.fail("the score card did not open")
    s.click_name("Exit Scorecard", "Scorecard")  # in the picture
    time.sleep(0.3)
    if s.visible("^Scorecard$"):
        s.fail("the score card did not close")

    # The win, not collected yet, goes out with the credits.
    s.expect_meters("after one game", CredIn=900, CredOut=0, CredPlayed=45)
    before = s.meters()
    s.take_out("No")
    s.expect_meters("after a take-out answered No", **before)
    s.take_out("Yes")
    won = s.meters()["CredWon"]
    s.expect_meters("after a take-out answered Yes", CredIn=900, CredPlayed=45, CredOut=855 + won)

    s.quit()
    s.expect_meters("after quit", CredIn=900, CredPlayed=45, CredOut=855 + won, CredWon=won)
    s.expect_games("after one game", 1)
    print(f"{s.size}: one game at 9 lines x 5 won {won}; take-out: No kept the meters, Yes took out "
          f"{855 + won}")

    # A copy killed outright leaves its lock behind; the next start takes it over.
    s.start()
    s.proc.kill()
    s.proc.wait()
    restarted = time.monotonic()
    s.start()
    print(f"{s.size}: started again {time.monotonic() - restarted:.2f} s after a kill")
    s.quit()


def keys(s):
    """The keyboard: Escape leaves the score card for a main screen that plays on,
    Space repeats the bet, F11 gives a window smaller than the screen in which a
    click still hits the control drawn under it, and F11 again full screen."""
    s.start()
    s.add_credits(1000)
    s.key("s")
    if not s.wait_for("^Scorecard$"):
        s.fail("the score card did not open")
    s.key("Escape")
    s.wait_until(lambda: not s.visible("^Scorecard$"), 3, "Escape did not close the score card")
    s.bet(2)  # the main screen takes clicks again: 1 line x 2
    s.press_until_played("space", 2)  # the same bet again
    s.expect_meters("after a bet and Space", CredIn=1000, CredPlayed=4)
    time.sleep(3.0)  # the spin and the settle delay: a line choice is refused until then

    s.key("F11")

    def game_window(smaller):
        """The game's window once it is smaller than the screen (or covers it), else None."""
        for window in s.viewable("^Marroway$"):
            g = s.geometry(window)
            if g and g[2] >= 160 and (g[2] < s.width) == smaller:
                return window, g
        return None

    s.wait_until(lambda: game_window(True), 5, "F11 did not give a window smaller than the screen")
    time.sleep(0.5)
    window, _ = game_window(True)
    x, y, w, h = s.geometry(window)
    scale = min(w / DISPLAY_W, h / DISPLAY_H)
    ox, oy = x + (w - DISPLAY_W * scale) / 2, y + (h - DISPLAY_H * scale) / 2
    lx, ly, lw, lh = LINES[3]
    face = [(round(ox + (lx + lw * k / 6) * scale), round(oy + (ly + 18) * scale)) for k in (1, 5)]
    # Where the game says the button is, in the window, is where it is drawn.
    at = s.a11y.extents(s.a11y.find(s.a11y.window("Marroway"), "3 Lines"))
    drawn = (round(ox + lx * scale), round(oy + ly * scale), round(lw * scale), round(lh * scale))
    if any(abs(a - b) > 1 for a, b in zip(at, drawn)):
        s.fail(f"in the window, \"3 Lines\" is at {at} over AT-SPI but drawn at {drawn}")

    def chosen():  # the chosen line button shows its yellow face
        return all(r > 200 and g > 170 and b < 120 for r, g, b in s.pixels(face))

    # 3 lines, clicked in the window; a click while the last game settles is refused: clicked again.
    for _ in range(10):
        s.click_name("3 Lines")
        if chosen():
            break
        time.sleep(0.5)
    if not chosen():
        s.fail("a click on 3 LINES inside the window did not choose it")
    s.press_until_played("Return", 3)
    s.expect_meters("after 3 lines chosen in the window and Return", CredIn=1000, CredPlayed=4 + 3 * 2)
    s.key("F11")
    s.wait_until(lambda: (game_window(False) or (0, (1, 1, 0, 0)))[1] == (0, 0, s.width, s.height), 5,
                 "F11 did not go back to full screen")
    # Quit is refused until the game that Return started has settled: pressed again until then.
    for _ in range(8):
        s.press_now("Quit")
        try:
            s.proc.wait(timeout=1.5)
            break
        except subprocess.TimeoutExpired:
            pass
    if s.proc.poll() != 0:
        s.fail(f"quit did not end the game (status {s.proc.poll()})")
    print(f"{s.size}: Escape closed the score card, Space and Return repeated the bet, "
          f"F11 gave a {w}x{h} window and full screen again")


def double_up(sim, gamble):
    """Two games at 9 lines x 1: the first win gambled and won, the second
    gambled and lost, each through the double-up screen's drawn buttons."""
    first, both = sim.double_up(DOUBLE_UP_SEED, gamble)
    guess = "red" if gamble == "colour" else "heart"  # the simulator's guesses

    def gamble_once(s, expect_win, card):
        s.wait_until(lambda: s.drawn(DOUBLE_UP), 10, "the Double Up button did not show after a win")
        s.press("Double Up")
        if not s.wait_for("^Double Up$", 5):
            s.fail("the double-up screen did not open")
        s.wait_until(lambda: s.drawn(TAKE_WIN, BLACK), 5, "the double-up screen was not drawn")
        # The card joins the previous cards, the n-th in the n-th place, and stays there.
        place = HISTORY[card - 1]
        empty = s.grid(place)
        s.press(GUESS_NAMES[guess], "Double Up")
        if expect_win:
            s.wait_until(lambda: s.grid(place) != empty and s.drawn(TAKE_WIN, BLACK), 5,
                         f"a won guess on {guess} did not show its card and Take Win")
            s.press("Take Win", "Double Up")
        # A lost guess closes the screen by itself.
        s.wait_until(lambda: not s.visible("^Double Up$"), 5, "the double-up screen did not close")

    def scenario(s):
        s.start()
        s.add_credits(1000)
        s.press(lines_name(9))
        s.bet(1)
        gamble_once(s, True, 1)
        s.bet(1)  # collects what the gamble handed back
        s.expect_meters("once the won gamble was collected", CredIn=1000, CredPlayed=18,
                        CredWon=first["gamble_returned"])
        gamble_once(s, False, 2)
        s.take_out("Yes")  # collects the lost gamble's nothing
        m = both["meters"]
        s.expect_meters("after the lost gamble and a take-out", CredIn=1000, CredPlayed=m["CredPlayed"],
                        CredWon=m["CredWon"] + both["pending_win"],
                        CredOut=both["credits"] + both["pending_win"] + 1000 - m["CredIn"])
        s.quit()
        s.expect_games("after the double-ups", 2)
        lost = both["gamble_staked"] - first["gamble_staked"]
        print(f"{s.size}: double-up on {guess}: a win of {first['gamble_staked']} came back as "
              f"{first['gamble_returned']}, a win of {lost} was lost")

    return scenario


def free_games(sim):
    """A paid game that awards free games; the player presses the free-game
    button and the game plays them all by itself."""
    award = sim.free_games(FREE_GAMES_SEED)

    def scenario(s):
        s.start()
        s.add_credits(1000)
        s.press(lines_name(9))
        s.bet(1)
        s.wait_until(s.free_games_button, 10, "the free-game button did not show")
        s.press("Play Free Games")
        s.wait_until(lambda: s.games_played() == award["games"] and s.drawn(BETS[1]), 120,
                     f"the {award['free_games']} free games did not play out")
        s.expect_meters("after the free games", CredIn=1000, CredOut=0,
                        CredPlayed=award["meters"]["CredPlayed"], CredWon=award["meters"]["CredWon"])
        s.take_out("Yes")  # collects the last free game's win
        s.expect_meters("after the free games and a take-out", CredIn=1000, CredPlayed=9,
                        CredWon=award["returned"], CredOut=1000 - 9 + award["returned"])
        s.quit()
        s.expect_games("after the free games", award["games"])
        print(f"{s.size}: a paid game and its {award['free_games']} free games returned {award['returned']}, "
              f"as the simulator says")

    return scenario


def auto_play_until_out(sim):
    """Auto play from 100 credits at 9 lines x 5 until they do not cover the stake."""
    games, r = sim.auto_play(AUTO_PLAY_SEED)

    def scenario(s):
        s.start()
        s.add_credits(100)
        s.press(lines_name(9))
        s.bet(5)
        s.press("Auto-Play")
        # It plays until the credits do not cover 45; then the menu opens by itself.
        if not s.wait_for("^Player Menu$", 10 + 5 * games):
            s.fail("auto play did not stop with the menu open")
        s.expect_meters("when auto play ran out of credits", CredIn=100, CredOut=0, CredPlayed=45 * games,
                        CredWon=r["returned"])
        s.expect_games("when auto play ran out of credits", games)
        print(f"{s.size}: auto play played {games} games and won {r['returned']}; "
              f"{100 - 45 * games + r['returned']} credits were left, then the menu opened")

    return scenario


def wait_settled(s, what, seconds=15):
    s.wait_until(s.settled, seconds, f"{what}: the game in flight was not settled")


def closes(s, what):
    """Everything taken out: in - out - played + won = 0, and nothing is left on record."""
    m = s.meters()
    left = m["CredIn"] - m["CredOut"] - m["CredPlayed"] + m["CredWon"]
    figures = s.figures()
    if left != 0 or figures["credits"] or figures["won"]:
        s.fail(f"{what}: in - out - played + won = {left} with meters {m}, and {figures['credits']} credits "
               f"and a win of {figures['won']} on record; expected all 0")
    return m


def quit_restart(s):
    """Quit with credits and a pending win: the next start has them back, as
    drawn and on record, and taking them out closes the meters."""
    s.start()
    s.add_credits(1000)
    s.press(lines_name(9))
    s.bet(5)
    wait_settled(s, "the game before quit")
    # The figures once the win's count-up is over: the same picture twice, 1 s apart.
    shown = None
    for _ in range(20):
        time.sleep(1.0)
        now = s.picture(FIGURES)
        if now == shown:
            break
        shown = now
    else:
        s.fail("the figures did not stand still within 20 s of the game")
    before, meters, game_type = s.figures(), s.meters(), s.value("state", "GameType")
    if before["credits"] != 955:
        s.fail(f"before quit: {before} on record, expected 955 credits and the win pending")
    s.quit(tries=8)  # Quit asks nothing now
    s.start()
    after = s.figures()
    if after != before or s.meters() != meters or s.value("state", "GameType") != game_type:
        s.fail(f"after quit and a start: {after}, meters {s.meters()}; before quit {before}, meters {meters}")
    s.wait_until(lambda: s.picture(FIGURES) == shown, 5, "the figures drawn after the start were not those "
                 "drawn before quit")
    s.take_out("Yes")
    closes(s, "after the take-out")
    s.expect_meters("after the take-out", CredIn=1000, CredPlayed=45, CredOut=955 + before["won"])
    s.quit()
    print(f"{s.size}: quit with 955 credits and a win of {before['won']} pending; both were back after the "
          f"start, drawn as before, and taking them out closed the meters")


def kill_mid_spin(sim):
    """A kill during a spin of the seeded build: the next start finishes the game
    with its own stops, pays it once, and the meters are the simulator's."""
    stops, recall = sim.games(KILL_SPIN_SEED, 1)[0]
    r = sim.run(KILL_SPIN_SEED, 1, 9, 1)

    def scenario(s):
        s.start()
        s.add_credits(1000)
        s.press(lines_name(9))
        s.bet(1)  # returns once the game is on record
        time.sleep(0.6)
        s.kill()
        spin = (s.value("state", "SpinStops") or "-").split() + [s.value("state", "SpinPattern") or "-"]
        if len(spin) != 6:
            s.fail(f"no game in flight on record at the kill (SpinStops = {s.value('state', 'SpinStops')!r}): "
                   "the spin was over before the kill")
        if [int(v) for v in spin] != stops:
            s.fail(f"the game in flight drew the stops {spin}, the simulator {stops}")
        s.start()
        wait_settled(s, "after the start")
        s.wait_until(lambda: s.recalled(), 5, "the finished game was not recalled")
        if s.recalled() != [recall]:
            s.fail(f"the finished game was recalled as {s.recalled()}, the simulator's is {[recall]}")
        m = r["meters"]
        s.expect_meters("once the game in flight was finished", CredIn=m["CredIn"], CredOut=m["CredOut"],
                        CredPlayed=m["CredPlayed"], CredWon=m["CredWon"])
        if s.figures()["won"] != r["pending_win"]:
            s.fail(f"the finished game's win is {s.figures()['won']}, the simulator's {r['pending_win']}")
        s.expect_games("once the game in flight was finished", 1)
        s.take_out("Yes")
        closes(s, "after the take-out")
        s.quit(tries=8)
        print(f"{s.size}: killed during the spin of seed {KILL_SPIN_SEED}; the next start finished it on the "
              f"stops {' '.join(map(str, stops))}, paid {r['pending_win']} once, meters as the simulator's")

    return scenario


# The saved game's keys of a double-up in progress.
DOUBLE_UP_KEYS = ("DoubleUpStake", "DoubleUpAmount", "DoubleUpGuesses", "DoubleUpPendingGuess",
                  "DoubleUpPendingOnSuit", "DoubleUpDrawn", "DoubleUpRow")


def kill_on_double_up(sim):
    """A kill on the double-up screen after a won guess: the next start shows the
    screen again with the same stake and card, and taking the win leaves the
    meters the simulator's."""
    first, _ = sim.double_up(DOUBLE_UP_SEED, "colour")

    def scenario(s):
        s.start()
        s.add_credits(1000)
        s.press(lines_name(9))
        s.bet(1)
        s.wait_until(lambda: s.drawn(DOUBLE_UP), 10, "the Double Up button did not show after a win")
        s.press("Double Up")
        if not s.wait_for("^Double Up$", 5):
            s.fail("the double-up screen did not open")
        s.wait_until(lambda: s.drawn(TAKE_WIN, BLACK), 5, "the double-up screen was not drawn")
        place = HISTORY[0]
        empty = s.grid(place)
        s.press("Red", "Double Up")  # the simulator's guess
        s.wait_until(lambda: s.grid(place) != empty and s.drawn(TAKE_WIN, BLACK), 5,
                     "a won guess on red did not show its card and Take Win")
        time.sleep(1.0)  # the win flash is over
        card = s.grid(place)
        s.kill()
        gamble = [s.value("state", k) for k in DOUBLE_UP_KEYS]
        cards = s.value("state", "DoubleUpCards")
        if gamble[0] in (None, "-") or cards in (None, "-") or len(cards.split(",")) != 1:
            s.fail(f"no double-up with one card on record at the kill: DoubleUp {gamble!r}, cards {cards!r}")
        s.start()
        if not s.wait_for("^Double Up$", 10):
            s.fail("the double-up screen did not come back after the start")
        s.wait_until(lambda: s.drawn(TAKE_WIN, BLACK) and s.grid(place) == card, 5,
                     "the double-up came back without Take Win or without the card drawn before the kill")
        if [s.value("state", k) for k in DOUBLE_UP_KEYS] != gamble or s.value("state", "DoubleUpCards") != cards:
            s.fail(f"the double-up on record changed at the start: "
                   f"{[s.value('state', k) for k in DOUBLE_UP_KEYS]!r}, was {gamble!r}")
        s.press("Take Win", "Double Up")
        s.wait_until(lambda: not s.visible("^Double Up$"), 5, "Take Win did not close the double-up screen")
        s.take_out("Yes")  # collects what the double-up handed back
        m = first["meters"]
        s.expect_meters("after Take Win and a take-out", CredIn=1000, CredPlayed=m["CredPlayed"],
                        CredWon=m["CredWon"] + first["pending_win"],
                        CredOut=first["credits"] + first["pending_win"] + 1000 - m["CredIn"])
        closes(s, "after the take-out")
        s.quit(tries=8)
        print(f"{s.size}: killed on the double-up after a won guess (stake {first['gamble_staked']}); it came "
              f"back with its card, and Take Win paid {first['gamble_returned']}, as the simulator says")

    return scenario


def recall_twelve(sim, shots):
    """Twelve games under auto play; Game Recall shows the newest of the ten
    kept, steps back through all ten and forward again, changes nothing, and
    the game plays on after Exit."""
    listed = sim.games(RECALL_SEED, 12)

    def scenario(s):
        s.start()
        s.add_credits(1000)
        s.press(lines_name(9))
        s.bet(1)
        s.press("Auto-Play")
        s.wait_until(lambda: s.games_played() >= 12, 90, "auto play did not play twelve games")
        s.press("Auto-Play")  # off: the twelfth game is the last
        s.wait_until(lambda: s.settled() and len(s.recalled()) == 10 and s.recalled()[0].startswith("12 "), 15,
                     "the twelfth game was not recalled")
        time.sleep(3.0)  # the win's count-up; auto play would have started a thirteenth game by now
        s.expect_games("after auto play was stopped", 12)
        expected = [recall for _, recall in reversed(listed)][:10]
        if s.recalled() != expected:
            s.fail("the store's ten recalled games are not the simulator's last ten:\n" +
                   "\n".join(f"  {a}\n  {b}" for a, b in zip(s.recalled(), expected) if a != b))
        meters, state = s.meters(), s.figures()

        s.menu()
        s.press("Game Recall", "Player Menu")
        if not s.wait_for("^Game Recall$", 5):
            s.fail("Game Recall did not open from the player menu")

        def standing():
            """The picture once it stands still (the same twice, 0.2 s apart)."""
            last = None
            for _ in range(30):
                time.sleep(0.2)
                now = s.picture()
                if now == last:
                    return now
                last = now
            s.fail("the recall screen did not stand still within 6 s")

        newest = standing()
        shot = os.path.join(shots, f"recall-{s.size}.png")
        s.screenshot(shot)
        # The newest game shows: there is no newer one.
        s.key("Right")
        if standing() != newest:
            s.fail("Right (a newer game) changed the recall of the newest game")
        pictures = [newest]
        for k in range(9):  # the older games, one by one
            s.key("Left")
            pictures.append(standing())
            if pictures[-1] in pictures[:-1]:
                s.fail(f"Left did not show another game at the {k + 2}nd game of the recall")
        s.key("Left")  # there is no eleventh
        if standing() != pictures[-1]:
            s.fail("Left showed a game older than the tenth")
        for k in range(9):
            s.key("Right")
            if standing() != pictures[-2 - k]:
                s.fail(f"Right did not show again the game shown before ({9 - k} steps from the newest)")
        s.press("Exit", "Game Recall")
        s.wait_until(lambda: not s.visible("^Game Recall$"), 5, "Exit did not close the recall")
        # Back in the player menu, which the recall covered: its Exit.
        s.wait_until(lambda: s.visible("^Player Menu$"), 5, "the player menu did not show after the recall")
        s.press("Exit", "Player Menu")
        s.wait_until(lambda: not s.visible("^Player Menu$"), 5, "the player menu did not close after the recall")
        if s.meters() != meters or s.figures() != state or s.games_played() != 12:
            s.fail("the recall changed the meters or the saved game")
        s.bet(1)  # playable
        wait_settled(s, "the game after the recall")
        s.quit(tries=8)
        print(f"{s.size}: twelve games; the recall held the last ten as the simulator played them, showed the "
              f"newest first, stepped through all ten and back; screenshot {shot}")

    return scenario


def quick_stop(sim):
    """Quick stop chosen in the player menu: Space during a spin brings the reels
    to rest within 0.5 s, on the simulator's stops."""
    stops, recall = sim.games(KILL_SPIN_SEED, 1)[0]

    def scenario(s):
        s.start()
        s.menu()
        s.tick("Quick stop")
        s.wait_until(lambda: s.value("options", "QuickStop") == "1", 5, "the menu's Quick stop box did not "
                     "store QuickStop=1")
        s.add_credits(1000)  # opens the menu again and closes it
        s.press(lines_name(9))
        s.bet(1)
        moving = s.picture(REELS)
        time.sleep(0.1)
        if s.picture(REELS) == moving or s.settled():
            s.fail("the reels were not spinning before the quick stop")
        heard = len(s.sounds())
        pressed = time.monotonic()
        s.xdotool("key", "space")
        # The reels are at rest once their picture stands still for 0.3 s
        # (well inside the 500 ms before the win shows).
        last, changed = s.picture(REELS), time.monotonic()
        while time.monotonic() - changed < 0.3:
            if time.monotonic() - pressed > 10:
                s.fail("the reels did not come to rest within 10 s of Space")
            time.sleep(0.005)
            now = s.picture(REELS)
            if now != last:
                last, changed = now, time.monotonic()
        rest = changed - pressed
        wait_settled(s, "after the quick stop")
        stopped = [t for cue, t in s.sounds()[heard:] if cue == "Marroway-QuietClonk.wav"]
        if len(stopped) != 5:
            s.fail(f"{len(stopped)} reel-stop cues after Space, expected 5")
        heard_rest = stopped[-1] - pressed
        if rest >= 0.5 or heard_rest >= 0.5:
            s.fail(f"the reels came to rest {rest:.3f} s after Space (the last reel-stop cue after "
                   f"{heard_rest:.3f} s), not within 0.5 s")
        if s.recalled() != [recall]:
            s.fail(f"the quick-stopped game is recalled as {s.recalled()}, the simulator's is {[recall]}")
        s.quit(tries=8)
        print(f"{s.size}: quick stop: the reels were at rest {rest:.3f} s after Space (last reel-stop cue "
              f"{heard_rest:.3f} s), on the simulator's stops {' '.join(map(str, stops))}")

    return scenario


def mute(s):
    """Ctrl+M mutes: a whole game reaches the sound port with no cue; Ctrl+M
    again, and the next game's cues are heard."""
    s.start()
    s.add_credits(1000)
    s.press(lines_name(9))
    s.key("ctrl+m")
    s.wait_until(lambda: s.value("options", "Muted") == "1", 5, "Ctrl+M did not store Muted=1")
    heard = len(s.sounds())
    s.bet(1)
    wait_settled(s, "the muted game")
    time.sleep(2.0)  # the win's count-up and its cues
    if len(s.sounds()) != heard:
        s.fail(f"the sound port played {[cue for cue, _ in s.sounds()[heard:]]} while muted")
    s.key("ctrl+m")
    s.wait_until(lambda: s.value("options", "Muted") == "0", 5, "Ctrl+M again did not store Muted=0")
    heard = len(s.sounds())
    s.bet(1)
    wait_settled(s, "the game after unmuting")
    played = s.sounds()[heard:]
    cues = [cue for cue, _ in played]
    if "Marroway-SpinStart.wav" not in cues or cues.count("Marroway-QuietClonk.wav") != 5:
        s.fail(f"the game after unmuting played {cues}: expected its spin start and five reel stops")
    spin = played[cues.index("Marroway-SpinStart.wav")][1]
    last_stop = [t for cue, t in played if cue == "Marroway-QuietClonk.wav"][-1]
    s.quit(tries=8)
    print(f"{s.size}: muted, a game and its win played no cue; unmuted, the next played {len(cues)}: "
          f"{', '.join(cues)} (a spin of {last_stop - spin:.2f} s without quick stop)")


def check_seeds(sim):
    if sim.free_games(FREE_GAMES_SEED) is None:
        raise Failure(f"seed {FREE_GAMES_SEED} no longer awards 15 free games in its first game; "
                      "see --find-seeds")
    for gamble in ("colour", "suit"):
        if sim.double_up(DOUBLE_UP_SEED, gamble) is None:
            raise Failure(f"seed {DOUBLE_UP_SEED} no longer wins its first {gamble} double-up and loses the "
                          "second; see --find-seeds")
    if sim.auto_play(AUTO_PLAY_SEED) is None:
        raise Failure(f"seed {AUTO_PLAY_SEED} no longer collects a win that auto play needs; "
                      "see --find-seeds")
    if not sim.plain_wins(KILL_SPIN_SEED, 1) or not sim.run(KILL_SPIN_SEED, 1, 9, 1)["pending_win"]:
        raise Failure(f"seed {KILL_SPIN_SEED}'s first game no longer wins without free games; see --find-seeds")
    if not sim.plain_wins(RECALL_SEED, 12):
        raise Failure(f"seed {RECALL_SEED}'s first twelve games no longer play without free games; "
                      "see --find-seeds")


def check_seed_refused(seeded):
    """A seed that is not a whole number stops the test build at once, saying so."""
    env = dict(os.environ, MARROWAY_SEED="12x")
    env.pop("DISPLAY", None)
    r = subprocess.run([seeded], env=env, capture_output=True, text=True, timeout=10)
    if r.returncode != 2 or "MARROWAY_SEED must be a whole number" not in r.stderr or '"12x"' not in r.stderr:
        raise Failure(f"MARROWAY_SEED=12x: status {r.returncode}, said {r.stderr.strip()!r}")


def find_seeds(sim, count):
    wanted = {
        "free games": lambda seed: sim.free_games(seed),
        "double-up": lambda seed: sim.double_up(seed, "colour") and sim.double_up(seed, "suit"),
        # Three games: the shortest run that needs a collected win.
        "auto play": lambda seed: (sim.auto_play(seed) or (0,))[0] == 3,
        "kill mid-spin": lambda seed: sim.plain_wins(seed, 1) and sim.run(seed, 1, 9, 1)["pending_win"] > 0,
        "recall": lambda seed: sim.plain_wins(seed, 12),
    }
    for name, fits in wanted.items():
        seeds = []
        seed = 0
        while len(seeds) < count:
            seed += 1
            if fits(seed):
                seeds.append(seed)
        print(f"{name}: {' '.join(map(str, seeds))}")


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--seeded")
    parser.add_argument("--sim")
    parser.add_argument("--find-seeds", action="store_true")
    parser.add_argument("--count", type=int, default=5)
    parser.add_argument("--only", choices=("one-game", "keys", "double-up", "auto-play", "free-games",
                                           "quit-restart", "kill-mid-spin", "kill-on-double-up", "recall-twelve",
                                           "quick-stop", "mute"))
    parser.add_argument("--layout", help="the layout tool (default: marroway-layout beside GAME or in ../ui)")
    parser.add_argument("--shots", help="where the recall screenshots go (default: e2e-shots beside GAME)")
    parser.add_argument("game", nargs="?")
    parser.add_argument("sizes", nargs="*")
    args = parser.parse_args()
    status = in_session()
    if status is not False:
        return status
    sim = Sim(os.path.abspath(args.sim)) if args.sim else None
    if args.find_seeds:
        if not sim:
            parser.error("--find-seeds needs --sim")
        find_seeds(sim, args.count)
        return 0
    if not args.game:
        parser.error("the game's executable is missing")
    game = os.path.abspath(args.game)
    sizes = args.sizes or ["800x600", "1920x1080"]
    shots = os.path.abspath(args.shots or os.path.join(os.path.dirname(game), "e2e-shots"))

    layout = args.layout or next((p for p in (os.path.join(os.path.dirname(game), "marroway-layout"),
                                               os.path.join(os.path.dirname(game), "src", "ui", "marroway-layout"))
                                    if os.path.exists(p)), None)
    if not layout:
        parser.error("the layout tool is missing: give --layout")

    # One accessibility bus for the whole run: each game started shows itself on it.
    bus = Bus(os.environ)
    try:
        load_layout(os.path.abspath(layout))
        # The shipped game has no way to choose its numbers.
        with open(game, "rb") as f:
            shipped = f.read()
        for mark in (b"MARROWAY_SEED", b"SeededRandom", b"MARROWAY_SOUND_LOG"):
            if mark in shipped:
                raise Failure(f"{game} holds {mark.decode()}: the seed hook belongs to the test build only")
        runs = [("one-game", size, game, one_game, None) for size in sizes]
        runs.append(("keys", sizes[-1], game, keys, None))
        if args.seeded and sim:
            seeded = os.path.abspath(args.seeded)
            check_seeds(sim)
            check_seed_refused(seeded)
            for size, gamble in zip(sizes, ("colour", "suit") * len(sizes)):
                runs.append(("double-up", size, seeded, double_up(sim, gamble), DOUBLE_UP_SEED))
            runs.append(("auto-play", sizes[0], seeded, auto_play_until_out(sim), AUTO_PLAY_SEED))
            runs.append(("free-games", sizes[-1], seeded, free_games(sim), FREE_GAMES_SEED))
            # A known first game: one that wins without free games, so the win is pending at quit.
            runs.append(("quit-restart", sizes[0], seeded, quit_restart, KILL_SPIN_SEED))
            runs.append(("kill-mid-spin", sizes[0], seeded, kill_mid_spin(sim), KILL_SPIN_SEED))
            runs.append(("kill-on-double-up", sizes[-1], seeded, kill_on_double_up(sim), DOUBLE_UP_SEED))
            runs.append(("recall-twelve", sizes[-1], seeded, recall_twelve(sim, shots), RECALL_SEED))
            runs.append(("quick-stop", sizes[0], seeded, quick_stop(sim), KILL_SPIN_SEED))
            runs.append(("mute", sizes[0], seeded, mute, KILL_SPIN_SEED))
        else:
            print("the seeded scenarios need --seeded and --sim: skipped")
        times = {size: 0.0 for size in sizes}
        for name, size, executable, scenario, seed in runs:
            if args.only in (None, name):
                seconds = run_session(executable, size, scenario, seed)
                print(f"{size}: {name} took {seconds:.0f} s")
                times[size] += seconds
    except Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        return 1
    finally:
        bus.close()
    for size, seconds in times.items():
        print(f"{size}: {seconds:.0f} s in all")
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
