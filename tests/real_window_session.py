"""The X side of the real-window test: the private server, the game's process and windows, input
through xdotool, and the questions put to the server itself."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "support"))
from xvfb import Xvfb, XvfbError, die_with_parent  # noqa: E402

from real_window_design import CLIENT_H, CLIENT_W  # noqa: E402
from real_window_x11 import Connection, XError  # noqa: E402

T0 = time.monotonic()


class Failure(Exception):
    pass


def log(message):
    print(f"[real_window {time.monotonic() - T0:6.2f}s] {message}", flush=True)


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


class Session:
    def __init__(self, game, outdir):
        self.game = game
        self.outdir = outdir
        self.tmp = tempfile.mkdtemp(prefix="real_window-")
        self.xvfb = None
        self.proc = None
        self.display = None
        self.main_id = None  # the main window, as xdotool names it
        self.cwd = None
        self.shots = 0
        self.origin = (0, 0)
        self.game_log = os.path.join(outdir, "real_window-game.log")

    # --- server and program

    def start_xvfb(self):
        try:
            self.xvfb = Xvfb()
        except XvfbError as e:
            raise Failure(str(e))
        self.display = self.xvfb.display
        log(f"Xvfb running on display {self.display}")

    def start_game(self):
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_IM_MODULE", "XMODIFIERS",
                     "LC_ALL", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR",
                     "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"):
            env.pop(name, None)
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
            env.pop(name, None)
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        # A home of its own: Qt's file dialog opens in the folder it last visited, kept in the
        # user's settings, and another program's dialog may have left that anywhere.
        home = os.path.join(self.tmp, "home")
        os.mkdir(home, 0o700)
        # The game runs in a folder of its own: the file dialog opens there, and nothing may be
        # written to it that the test did not ask for.
        self.cwd = os.path.join(self.tmp, "cwd")
        os.mkdir(self.cwd)
        env.update(DISPLAY=self.display, LANG="C.UTF-8", XDG_RUNTIME_DIR=runtime, HOME=home)
        self.proc = subprocess.Popen([self.game], env=env, cwd=self.cwd,
                                     stdin=subprocess.DEVNULL,
                                     stdout=open(self.game_log, "w"), stderr=subprocess.STDOUT,
                                     preexec_fn=die_with_parent)
        log(f"started {self.game} (pid {self.proc.pid})")

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.xvfb is not None:
            self.xvfb.stop()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def connection(self):
        try:
            return Connection(self.display)
        except XError as e:
            raise Failure(str(e))

    def x(self, *args, check=True):
        try:
            r = subprocess.run(args, env=dict(os.environ, DISPLAY=self.display),
                               capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(args)} hung for 30 s")
        if check and r.returncode != 0:
            raise Failure(f"{' '.join(args)} failed ({r.returncode}): {r.stderr.strip()}")
        return r

    def game_alive(self):
        if self.proc.poll() is not None:
            raise Failure(f"the game exited early with code {self.proc.returncode}; its output:\n"
                          + read(self.game_log))

    def wait_for_exit(self, timeout):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    # --- windows

    def windows(self):
        """Visible windows of the game: list of (id, x, y, w, h, title)."""
        self.game_alive()
        r = self.x("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid), check=False)
        found = []
        for wid in r.stdout.split():
            g = self.x("xdotool", "getwindowgeometry", "--shell", wid, check=False)
            if g.returncode != 0:
                continue  # gone between the search and the question
            v = dict(line.split("=", 1) for line in g.stdout.split() if "=" in line)
            name = self.x("xdotool", "getwindowname", wid, check=False).stdout.rstrip("\n")
            found.append((wid, int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"]), name))
        return found

    def main_and_others(self):
        """The main window (None while it is not mapped) and the game's other windows of some
        size: message boxes and dialogs."""
        main, others = None, []
        for w in self.windows():
            if (w[3], w[4]) == (CLIENT_W, CLIENT_H):
                main = w
            elif w[3] > 20 and w[4] > 20:
                others.append(w)
        return main, others

    def transient_for(self, wid):
        """The window (as xdotool names it) that window wid says it belongs to, or None."""
        with self.connection() as x:
            owner = x.transient_for(int(wid))
        return None if owner is None else str(owner)

    # --- waiting and screenshots

    def wait_until(self, what, probe, timeout):
        """Calls probe() until it returns something true; fails with its last complaint."""
        deadline = time.monotonic() + timeout
        last = None
        while True:
            result, last = probe()
            if result:
                return result
            if time.monotonic() > deadline:
                self.save_failure_shot()
                raise Failure(f"timed out after {timeout} s waiting for {what}: {last}")
            time.sleep(0.1)

    def wait_for_page(self, what, judge, *args, timeout=10):
        """The first client-area screenshot that judge(img, *args) finds no fault with."""
        def probe():
            img = self.client_shot()
            bad = judge(img, *args)
            return (img if not bad else None), "; ".join(bad)

        return self.wait_until(what, probe, timeout)

    def root_shot(self):
        with self.connection() as x:
            return x.screen_image()

    def client_shot(self):
        x, y = self.origin
        return self.root_shot().crop((x, y, x + CLIENT_W, y + CLIENT_H))

    def keep(self, img, label):
        self.shots += 1
        path = os.path.join(self.outdir, f"real_window-{self.shots}-{label}.png")
        img.save(path)
        log(f"saved {path}")

    def save_failure_shot(self):
        try:
            self.root_shot().save(os.path.join(self.outdir, "real_window-failure.png"))
            log(f"saved {os.path.join(self.outdir, 'real_window-failure.png')}")
        except Exception as e:  # the screenshot is a courtesy; the real failure is reported
            log(f"could not take a failure screenshot: {e}")

    # --- input

    def point_at(self, sx, sy):
        # Not "mousemove --sync": it waits for a motion that never comes when the pointer is
        # already there.
        self.x("xdotool", "mousemove", str(sx), str(sy))

        def arrived():
            r = self.x("xdotool", "getmouselocation", "--shell")
            v = dict(line.split("=", 1) for line in r.stdout.split() if "=" in line)
            at = (int(v["X"]), int(v["Y"]))
            return at == (sx, sy), f"pointer at {at}"

        self.wait_until(f"the pointer to reach ({sx},{sy})", arrived, 5)

    def point_into(self, box):
        """Moves the pointer to the middle of a client-area rectangle, clicking nothing."""
        x, y, w, h = box
        self.point_at(self.origin[0] + x + w // 2, self.origin[1] + y + h // 2)

    def click(self, box, label):
        x, y, w, h = box
        log(f"click {label} at client ({x + w // 2},{y + h // 2})")
        self.point_into(box)
        self.x("xdotool", "click", "1")

    def key(self, keys):
        """Presses and releases keys (xdotool's names, "shift+s" for a chord) through the X
        server, as a keyboard would."""
        log(f"key {keys}")
        self.x("xdotool", "key", keys)

    def press(self, keys, caps_lock=False):
        """key(keys) once the keyboard reaches the game, with Caps Lock locked for the press if
        asked and unlocked again after it. Which of the game's windows the server hands the key
        to does not matter: Qt passes it on to the window it holds active (an open dialog)."""
        def reached():
            with self.connection() as x:
                at = x.keyboard_window()
            ours = [int(w[0]) for w in self.windows()]
            return at in ours, f"keys go to window {at}, the game's are {ours}"

        self.wait_until("the keyboard to reach the game", reached, 5)
        if not caps_lock:
            self.key(keys)
            return
        self.set_caps_lock(True)
        try:
            self.key(keys)
        finally:
            self.set_caps_lock(False)

    def caps_lock_on(self):
        """Whether the server's keyboard has Caps Lock locked, asked of the server itself."""
        with self.connection() as x:
            return x.caps_lock_on()

    def set_caps_lock(self, on):
        if self.caps_lock_on() != on:
            self.key("Caps_Lock")
        self.wait_until(f"Caps Lock to be {'on' if on else 'off'}",
                        lambda: (self.caps_lock_on() == on, "not yet"), 5)
