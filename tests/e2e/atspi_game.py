"""The game reached by its accessible names over AT-SPI, as a screen reader
reaches it: a D-Bus session of its own with the accessibility bus in it, the
game's windows and controls found by name and pressed through their actions.
Shared by the end-to-end tests and the package test. Needs Debian's
python3-pyatspi: run it with /usr/bin/python3.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Roles of what a player presses: the game's painted controls and Qt's own widgets.
CONTROLS = ("push button", "radio button", "check box", "label", "toggle button")


class Failure(Exception):
    pass


def in_session(flag="MARROWAY_A11Y_SESSION"):
    """Runs this script again inside a D-Bus session of its own and returns its
    status; False when already inside one."""
    if os.environ.get(flag):
        return False
    if not shutil.which("dbus-run-session"):
        raise Failure("dbus-run-session is missing (Debian: dbus-daemon)")
    if not os.path.exists(BUS_LAUNCHER):
        raise Failure(f"{BUS_LAUNCHER} is missing (Debian: at-spi2-core)")
    env = dict(os.environ, **{flag: "1"})
    # The accessibility bus listens on a socket in XDG_RUNTIME_DIR (else in
    # ~/.cache): a folder of this run's own, so that runs side by side each
    # keep their bus. A Wayland display named in the old folder is named by
    # its whole path.
    runtime = tempfile.mkdtemp(prefix="marroway-a11y-")
    wayland = env.get("WAYLAND_DISPLAY")
    if wayland and not os.path.isabs(wayland) and env.get("XDG_RUNTIME_DIR"):
        env["WAYLAND_DISPLAY"] = os.path.join(env["XDG_RUNTIME_DIR"], wayland)
    env["XDG_RUNTIME_DIR"] = runtime
    try:
        return subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=env)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def game_env(env):
    """The environment a game needs to show itself on the accessibility bus."""
    return dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")


class Bus:
    """The accessibility bus of this D-Bus session, for as long as the run lasts
    (pyatspi keeps its connection to it once made)."""

    def __init__(self, env):
        self.proc = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Reader:
    """Reads and presses a running game over AT-SPI. `proc` is the game's
    process (its application is found by its process id), `fail` raises with a
    message (and what the caller adds to it)."""

    def __init__(self, proc, fail):
        import pyatspi  # only inside the session: it connects at import
        from gi.repository import GLib

        self.at = pyatspi
        self.context = GLib.MainContext.default()
        self.proc, self.fail = proc, fail
        self.app = self.wait(self.find_app, "the game on the accessibility bus", 20)

    def wait(self, probe, what, seconds=10):
        deadline = time.monotonic() + seconds
        while True:
            while self.context.pending():
                self.context.iteration(False)
            try:
                found = probe()
            except Exception:  # an object that went away while it was read
                found = None
            if found:
                return found
            if self.proc.poll() is not None:
                self.fail(f"the game ended (status {self.proc.returncode}) while waiting for {what}")
            if time.monotonic() > deadline:
                self.fail(f"no {what} within {seconds} s")
            time.sleep(0.1)

    # ---- Reading ----

    def find_app(self):
        for app in self.at.Registry.getDesktop(0):
            if app is not None and app.name == "Marroway" and app.get_process_id() == self.proc.pid:
                return app
        return None

    def showing(self, acc):
        return acc.getState().contains(self.at.STATE_SHOWING)

    def enabled(self, acc):
        return acc.getState().contains(self.at.STATE_ENABLED)

    def checked(self, acc):
        return acc.getState().contains(self.at.STATE_CHECKED)

    def shown_window(self, title):
        """The shown window of this title, or None."""
        self.app.clearCache()
        for w in self.app:
            if w is not None and w.name == title and self.showing(w):
                return w
        return None

    def window(self, title, seconds=10):
        """The shown window of this title, once it shows."""
        return self.wait(lambda: self.shown_window(title), f"window \"{title}\"", seconds)

    def items(self, root):
        """Every object under root, depth first."""
        root.clearCache()
        for child in root:
            if child is None:
                continue
            yield child
            yield from self.items(child)

    def find(self, root, name, roles=None, starts=False, seconds=10):
        """The shown object under root of this name (or name start) and role."""
        def probe():
            for acc in self.items(root):
                matches = acc.name.startswith(name) if starts else acc.name == name
                if matches and self.showing(acc) and (roles is None or acc.getRoleName() in roles):
                    return acc
            return None
        return self.wait(probe, f"\"{name}\" in \"{root.name}\"", seconds)

    def label(self, root, start, seconds=10, having=None):
        """The text of the shown label that starts so (and holds `having`)."""
        def probe():
            for acc in self.items(root):
                if acc.name.startswith(start) and self.showing(acc) and (having is None or having in acc.name):
                    return acc.name
            return None
        return self.wait(probe, f"a label \"{start}...\"{' with ' + having if having else ''}", seconds)

    def figure(self, root, caption):
        return int(self.label(root, caption + " ").split()[-1])

    def extents(self, acc):
        """(x, y, width, height) of an object on the screen."""
        e = acc.queryComponent().getExtents(self.at.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    # ---- Acting ----

    def press(self, root, name, roles=CONTROLS, seconds=10):
        """Presses a control by its name through its action (Press; Toggle for
        Qt's own check boxes and radio buttons), once it takes input."""
        acc = self.find(root, name, roles, seconds=seconds)
        self.wait(lambda: self.enabled(acc), f"\"{name}\" enabled", seconds)
        action = acc.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for wanted in ("Press", "Toggle"):
            if wanted in names:
                action.doAction(names.index(wanted))
                time.sleep(0.2)
                return acc
        self.fail(f"\"{name}\" has no Press action, only {names}")

    def message_box(self, seconds=10):
        def probe():
            self.app.clearCache()
            for w in self.app:
                if w is not None and w.getRoleName() in ("alert", "dialog") and self.showing(w):
                    return w
            return None
        return self.wait(probe, "a message box", seconds)

    def answer(self, button, seconds=10):
        """Presses a button of the message box that shows, and waits until it has gone."""
        box = self.message_box(seconds)
        self.press(box, button)
        self.wait(lambda: self.gone(box), "the message box closed")

    def gone(self, acc):
        """Hidden, or no longer there at all."""
        try:
            return not self.showing(acc)
        except Exception:
            return True
