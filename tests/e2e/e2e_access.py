#!/usr/bin/python3
"""Plays a whole session of the real game as a screen reader's user would:
by the accessible names and actions alone (AT-SPI), or with --keys by the
keyboard alone (xdotool), reading the screen through AT-SPI in both.

usage: e2e_access.py SEEDED_GAME [--keys] [--dump DIR]

SEEDED_GAME is the game built with the seed hook (MARROWAY_SEED). The session
adds credits in the player menu, chooses 9 lines, bets 1 a line, reads the
win in the reels' text, doubles it up on red and takes the win, opens the
score card (both pages), the recall, the meters and the statistics, takes the
credits out and quits.
--dump writes each screen's accessible tree to DIR, with the number of named
controls on it.

The game runs in an Xvfb server of its own, inside a D-Bus session of its own
(dbus-run-session) with the accessibility bus started in it. With
QT_QPA_PLATFORM=wayland in the environment it runs on the compositor that
WAYLAND_DISPLAY names instead (started by the caller, scripts/with-weston.sh);
the keyboard run types with xdotool, so there it needs a compositor that takes
its keys from X (with-weston.sh --nested: weston's X11 backend in an Xvfb).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

from atspi_game import Bus, Failure, Reader, game_env, in_session

# Seed 41: the first two games at 9 lines x 1 win without free games, and the
# first double-up turns up a heart, so red wins (see e2e_game.py).
SEED = 41


class Game(Reader):
    def __init__(self, path, keys, dump):
        self.keys, self.dump_dir = keys, dump
        self.scratch = tempfile.TemporaryDirectory(prefix="marroway-a11y-")
        root = self.scratch.name
        self.env = game_env(dict(os.environ, MARROWAY_SEED=str(SEED), XDG_CONFIG_HOME=os.path.join(root, "config"),
                                 XDG_RUNTIME_DIR=os.path.join(root, "run")))
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.xvfb = None
        if self.env.get("QT_QPA_PLATFORM", "xcb") == "wayland":
            # The compositor's socket is in the caller's runtime folder.
            if "XDG_RUNTIME_DIR" in os.environ:
                self.env["XDG_RUNTIME_DIR"] = os.environ["XDG_RUNTIME_DIR"]
            if "WAYLAND_DISPLAY" not in self.env:
                raise Failure("QT_QPA_PLATFORM=wayland needs WAYLAND_DISPLAY (a running compositor)")
            # Keys are typed with xdotool into a compositor that shows its
            # output in an X window (weston's X11 backend) and passes them on.
            if keys and "DISPLAY" not in self.env:
                raise Failure("the keyboard run types with xdotool: on Wayland it needs a compositor nested in X "
                              "(scripts/with-weston.sh --nested)")
        else:
            self.env.pop("QT_QPA_PLATFORM", None)
            read_fd, write_fd = os.pipe()
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                                          "-nolisten", "tcp", "-noreset"], pass_fds=(write_fd,),
                                         stderr=subprocess.DEVNULL)
            os.close(write_fd)
            with os.fdopen(read_fd) as f:
                self.env["DISPLAY"] = ":" + f.readline().strip()
        # The accessibility bus, before the game looks for it.
        self.bus = Bus(self.env)
        self.log = open(os.path.join(root, "game.log"), "w")
        self.proc = subprocess.Popen([path], env=self.env, stdout=self.log, stderr=self.log)
        try:
            Reader.__init__(self, self.proc, self.fail)
        except BaseException:
            self.close()
            raise
        # What the game announces: each new name, as a screen reader hears it.
        self.announced = []
        self.at.Registry.registerEventListener(lambda e: self.announced.append(e.source.name),
                                               "object:property-change:accessible-name")

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.bus.close()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        self.log.close()
        self.scratch.cleanup()

    def fail(self, message):
        with open(self.log.name, encoding="utf-8", errors="replace") as f:
            said = f.read().strip()
        raise Failure(message + (f"\nthe game said:\n{said[-2000:]}" if said else ""))

    # ---- Acting by keys ----

    def key(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", name], env=self.env, check=True, timeout=10)
            time.sleep(0.25)

    def wait_active(self, window):
        """Keys go to the active window: on Wayland the compositor hands the
        activation back a moment after a window closes. (In an X server with
        no window manager the keyboard's focus follows the pointer, and a tool
        window such as the menu takes keys without being the active one.)"""
        if self.xvfb is not None:
            return
        self.wait(lambda: window.getState().contains(self.at.STATE_ACTIVE), f"\"{window.name}\" active")

    def focused(self, root):
        """The innermost object with the focus (a group holds it too)."""
        found = None
        for acc in self.items(root):
            if acc.getState().contains(self.at.STATE_FOCUSED):
                found = acc
        return found

    def tab_to(self, root, name, most=30):
        """Tabs until the control of this name has the focus."""
        for _ in range(most):
            f = self.focused(root)
            if f is not None and f.name == name:
                return
            self.key("Tab")
        self.fail(f"Tab never reached \"{name}\" in \"{root.name}\"")

    def act(self, root, name, keys=None):
        """Presses a control: by its action, or in the keyboard run by `keys`
        (a list of key names), or by tabbing to it and Space."""
        if not self.keys:
            return self.press(root, name)
        self.wait(lambda: self.enabled(self.find(root, name)), f"\"{name}\" enabled")
        self.wait_active(root)
        if keys is None:
            self.tab_to(root, name)
            keys = ["space"]
        self.key(*keys)

    def answer(self, button):
        """Answers the message box that shows: by the button's name, or by Tab and Space."""
        box = self.message_box()
        self.act(box, button)
        self.wait(lambda: self.gone(box), "the message box closed")

    # ---- The screens' trees ----

    def dump(self, root, file_name):
        if not self.dump_dir:
            return
        lines, named = [], 0
        controls = ("push button", "radio button", "check box", "slider", "toggle button")

        def walk(acc, depth):
            nonlocal named
            acc.clearCache()
            role, state = acc.getRoleName(), acc.getState()
            marks = [m for m, s in (("shown", self.at.STATE_SHOWING), ("checked", self.at.STATE_CHECKED),
                                    ("focused", self.at.STATE_FOCUSED)) if state.contains(s)]
            if not state.contains(self.at.STATE_ENABLED):
                marks.append("disabled")
            try:
                action = acc.queryAction()
                marks += [action.getName(i) for i in range(action.nActions) if action.getName(i) == "Press"]
            except NotImplementedError:
                pass
            if role in controls and acc.name:
                named += 1
            lines.append("  " * depth + f"[{role}] {acc.name!r} {' '.join(marks)}".rstrip())
            for child in acc:
                if child is not None:
                    walk(child, depth + 1)

        walk(root, 0)
        os.makedirs(self.dump_dir, exist_ok=True)
        with open(os.path.join(self.dump_dir, file_name), "w", encoding="utf-8") as f:
            f.write(f"# {root.name}: {named} named controls\n" + "\n".join(lines) + "\n")


def session(game):
    main = game.window("Marroway")
    game.dump(main, "main.txt")
    reels = game.find(main, "Reels", starts=True)
    if game.find(main, "1 Line", ("radio button",)) is None:
        game.fail("the main screen reads no lines buttons")

    # Credits, through the menu: its arrows set the amount, Add Credits puts it in.
    game.act(main, "Menu", ["m"])
    menu = game.window("Player Menu")
    game.dump(menu, "menu.txt")
    amount = game.find(menu, "Set Credits to", ("panel",))
    shown = lambda: int(next(a.name for a in game.items(amount) if a.getRoleName() == "label" and a.name.isdigit()))
    before = shown()
    game.act(menu, "More", ["Up"] if game.keys else None)
    game.wait(lambda: shown() > before, "a larger amount after More")
    game.act(menu, "Less", ["Page_Down"] if game.keys else None)
    game.wait(lambda: shown() == before, "the amount back after Less")
    game.act(menu, "Add Credits")
    game.wait(lambda: game.figure(main, "Credits") == before, f"Credits {before} on the main screen")
    game.wait(lambda: f"Credits {before}" in game.announced, f"\"Credits {before}\" announced")
    game.act(menu, "Exit", ["Escape"])
    game.wait(lambda: not game.showing(menu), "the menu closed")

    # Lines and a bet; the reels' text tells the win.
    game.act(main, "9 Lines", ["5"])
    game.wait(lambda: game.checked(game.find(main, "9 Lines")), "9 Lines chosen")
    game.act(main, "Bet 1", ["6"])
    text = game.label(main, "Reels,", 20, having="Won")
    won = int(text.split("Won ", 1)[1].split(":", 1)[0])
    if "reel 5:" not in text or "line " not in text:
        game.fail(f"the reels' text lacks the symbols or the lines: {text}")
    game.wait(lambda: game.figure(main, "Won") == won, f"Won {won}")

    # The double-up: red against a heart wins; then the win is taken.
    game.act(main, "Double Up", ["g"])
    gamble = game.window("Double Up")
    game.dump(gamble, "double-up.txt")
    game.act(gamble, "Red", ["r"])
    game.label(gamble, "Card: hearts")
    game.label(gamble, "You win")
    game.act(gamble, "Take Win", ["t"])
    game.wait(lambda: not game.showing(gamble), "the double-up closed")
    game.wait(lambda: game.figure(main, "Won") == 2 * won, f"Won {2 * won} after the double-up")

    # The score card, both pages.
    game.act(main, "Scorecard", ["s"])
    card = game.window("Scorecard")
    game.label(card, "kookaburra: ")
    game.dump(card, "score-card.txt")
    game.act(card, "Pay Lines", ["p"])
    game.label(card, "Line 9: ")
    game.act(card, "Exit Scorecard")  # keys: Tab to it and Space, the painted focus
    game.wait(lambda: not game.showing(card), "the score card closed")

    # The recall shows the game and its double-up.
    game.act(main, "Menu", ["m"])
    menu = game.window("Player Menu")
    game.act(menu, "Game Recall")
    recall = game.window("Game Recall")
    game.label(recall, "Game ", having="Double-up of")
    game.dump(recall, "recall.txt")
    game.act(recall, "Exit", ["Escape"])
    game.wait(lambda: not game.showing(recall), "the recall closed")

    # The meters, read as the rest.
    menu = game.window("Player Menu")
    game.act(menu, "Meters")
    meters = game.window("Meters")
    game.label(meters, "", having="Credits In")
    game.dump(meters, "meters.txt")
    game.act(meters, "Exit", ["Escape"])
    game.wait(lambda: not game.showing(meters), "the meters closed")

    # The statistics: the credits' plot and the bands read as text.
    menu = game.window("Player Menu")
    game.act(menu, "Statistics")
    statistics = game.window("Statistics")
    game.label(statistics, "Credits over this session's games")
    game.label(statistics, "", having="lifetime")
    game.dump(statistics, "statistics.txt")
    game.act(statistics, "Exit", ["Escape"])
    game.wait(lambda: not game.showing(statistics), "the statistics closed")

    # Everything out, and quit.
    menu = game.window("Player Menu")
    game.act(menu, "Take Out Credits")
    game.answer("Yes")
    game.wait(lambda: game.figure(main, "Credits") == 0, "Credits 0 after taking out")
    game.act(menu, "Exit", ["Escape"])
    game.wait(lambda: not game.showing(menu), "the menu closed")
    if game.keys:
        # No key quits outright: Escape asks first.
        game.wait_active(main)
        game.key("Escape")
        game.answer("Yes")
    else:
        game.act(main, "Quit")
    try:
        status = game.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        game.fail("Quit did not end the game")
    if status != 0:
        game.fail(f"the game ended with status {status}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("game")
    parser.add_argument("--keys", action="store_true")
    parser.add_argument("--dump")
    args = parser.parse_args()
    status = in_session()
    if status is not False:
        return status
    game = Game(os.path.abspath(args.game), args.keys, args.dump)
    started = time.monotonic()
    try:
        session(game)
    finally:
        game.close()
    print(f"{'keys' if args.keys else 'names'}: the whole session played in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print(f"FAIL: {e}", file=sys.stderr)
        sys.exit(1)
