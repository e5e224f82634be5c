"""Drives the game in a real X window on a private Xvfb server, the way a person would: mouse
clicks and key presses through xdotool, and judgement from screenshots.

Usage: real_window.py PATH-TO-GAME [OUTPUT-DIRECTORY]

Screenshots go to OUTPUT-DIRECTORY (the working directory by default) as real_window-*.png so a
person can look at what the test saw. Exits non-zero on the first failed check.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image

CLIENT_W, CLIENT_H = 497, 825

# Client-area geometry of the controls the test touches.
START_BUTTON = (8, 624, 120, 53)
EXIT_BUTTON = (368, 624, 120, 53)
DONE_BUTTON = (395, 592, 101, 53)
SAVE_BUTTON = DONE_BUTTON
START_OVER_BUTTON = (395, 648, 101, 53)
BOX_ROWS = (0, 276, 549)
BOX_W, BOX_H = 496, 41
CAPTION_BANDS = ((232, 270), (508, 546), (782, 820))
SWATCHES = (  # left edge of each drawing board, colour it shows
    (194, (255, 255, 255)),
    (246, (0, 255, 255)),
    (298, (255, 255, 0)),
    (350, (255, 0, 0)),
    (402, (0, 255, 0)),
    (453, (255, 0, 255)),
)
SWATCH_TOP, SWATCH_SIZE = 532, 27
INSTRUCTIONS_H = 612

FIRST_MESSAGE_CHARS = 12  # 转载源码务必保留转载处！
SECOND_MESSAGE_CHARS = 7  # 祝你玩得开心！
TYPED = "hello"


class Failure(Exception):
    pass


def log(message):
    print(f"[real_window {time.monotonic() - T0:6.2f}s] {message}", flush=True)


T0 = time.monotonic()


# ---------------------------------------------------------------- pixel predicates

def lum(p):
    return (299 * p[0] + 587 * p[1] + 114 * p[2]) // 1000


def black_or_red(p):
    # The instructions are red on black; anti-aliased red stays low in green and blue.
    return p[1] < 90 and p[2] < 90


def near_black(p):
    return p[0] < 40 and p[1] < 40 and p[2] < 40


def near_white(p):
    return p[0] >= 245 and p[1] >= 245 and p[2] >= 245


def light_neutral(p):
    return min(p) >= 200 and max(p) - min(p) <= 25


def caption_green(p):
    return p[1] >= 180 and p[0] <= 110 and p[2] <= 110


def dark_ink(p):
    return lum(p) < 110


def pixels(img, box):
    x, y, w, h = box
    return list(img.crop((x, y, x + w, y + h)).getdata())


def fraction(img, box, pred):
    data = pixels(img, box)
    return sum(1 for p in data if pred(p)) / len(data)


def count(img, box, pred):
    return sum(1 for p in pixels(img, box) if pred(p))


def ink_columns(img, box, pred):
    """First and last column (relative to the box) holding a pixel that satisfies pred."""
    x, y, w, h = box
    crop = img.crop((x, y, x + w, y + h))
    px = crop.load()
    cols = [c for c in range(w) if any(pred(px[c, r]) for r in range(h))]
    return (cols[0], cols[-1]) if cols else None


def median_colour(img, box):
    data = pixels(img, box)
    return tuple(sorted(p[i] for p in data)[len(data) // 2] for i in range(3))


def differing_fraction(a, b, box, threshold=40):
    pa, pb = pixels(a, box), pixels(b, box)
    return sum(1 for p, q in zip(pa, pb) if max(abs(p[i] - q[i]) for i in range(3)) > threshold) / len(pa)


# ---------------------------------------------------------------- page judgements
# Each returns a list of complaints; an empty list means the page looks right.

def judge_instructions(img):
    bad = []
    # The picture covers the whole width above the swatches; judged in blocks so that a picture
    # drawn too small or shifted leaves some block without it.
    for bx in range(0, CLIENT_W - 70, 71):
        for by in range(0, 525, 105):
            f = fraction(img, (bx, by, 71, 105), black_or_red)
            if f < 0.6:
                bad.append(f"instructions picture missing near ({bx},{by}): only {f:.0%} black/red")
    for x, expected in SWATCHES:
        got = median_colour(img, (x + 9, SWATCH_TOP + 9, 9, 9))
        if max(abs(got[i] - expected[i]) for i in range(3)) > 40:
            bad.append(f"swatch at x={x}: colour {got}, expected about {expected}")
    for (x1, _), (x2, _) in zip(SWATCHES, SWATCHES[1:]):
        gap = (x1 + SWATCH_SIZE + 4, SWATCH_TOP + 2, x2 - x1 - SWATCH_SIZE - 8, SWATCH_SIZE - 4)
        f = fraction(img, gap, black_or_red)
        if f < 0.9:
            bad.append(f"between swatches at x={gap[0]}: only {f:.0%} of the black picture")
    f = fraction(img, (0, INSTRUCTIONS_H - 1, CLIENT_W, 1), black_or_red)
    if f < 0.6:
        bad.append(f"last picture row {INSTRUCTIONS_H - 1} is not the picture ({f:.0%} black/red)")
    f = fraction(img, (0, INSTRUCTIONS_H, CLIENT_W, 10), light_neutral)
    if f < 0.9:
        bad.append(f"rows {INSTRUCTIONS_H}-{INSTRUCTIONS_H + 9} should be window background, "
                   f"only {f:.0%} light grey")
    for name, box in (("开始游戏", START_BUTTON), ("退出", EXIT_BUTTON)):
        bad += judge_button(img, name, box)
    return bad


def judge_button(img, name, box):
    bad = []
    f = fraction(img, box, light_neutral)
    ink = count(img, box, dark_ink)
    if f < 0.6 or ink < 30:
        bad.append(f"button {name} at {box[:2]} not shown ({f:.0%} light face, {ink} ink pixels)")
        return bad
    # Inset past the frame so that only the caption counts.
    x, y, w, h = box
    chars = text_chars(img, (x + 4, y + 4, w - 8, h - 8))
    if abs(chars - len(name)) > 0.7:
        bad.append(f"button {name} at {box[:2]}: caption about {chars:.1f} characters long, "
                   f"expected {len(name)}")
    return bad


def text_chars(img, box):
    """How many full-width characters a line of dark text holds, estimated as the width of its
    ink over its height (CJK glyphs are about as wide as they are tall)."""
    extent = ink_columns(img, box, dark_ink)
    if extent is None:
        return 0.0
    x, y, w, h = box
    crop = img.crop((x, y, x + w, y + h))
    px = crop.load()
    rows = [r for r in range(h) if any(dark_ink(px[c, r]) for c in range(w))]
    return (extent[1] - extent[0] + 1) / (rows[-1] - rows[0] + 1)


def box_present(img, y):
    """A text box: white inside, and a frame line of its own colour on all four sides."""
    inner = (3, y + 3, BOX_W - 6, BOX_H - 6)
    if fraction(img, inner, near_white) < 0.7:
        return False
    for edge in ((0, y + 5, 1, BOX_H - 10), (BOX_W - 1, y + 5, 1, BOX_H - 10),
                 (5, y, BOX_W - 10, 1), (5, y + BOX_H - 1, BOX_W - 10, 1)):
        values = [lum(p) for p in pixels(img, edge)]
        mean = sum(values) / len(values)
        if max(values) - min(values) > 30 or mean > 225:  # not set off from the white
            return False
    return True


def box_text_extent(img, y):
    """Columns spanned by the text in a box, ignoring the one-pixel text cursor."""
    extent = ink_columns(img, (3, y + 3, BOX_W - 6, BOX_H - 6), dark_ink)
    if extent is None or extent[1] - extent[0] <= 3:
        return 0
    return extent[1] - extent[0] + 1


def judge_template(img, box_texts):
    """box_texts: for each box, (smallest, largest) width of its text in pixels."""
    bad = []
    open_areas = ((0, 45, CLIENT_W, 225), (0, 320, CLIENT_W, 225), (0, 595, 390, 225))
    for area in open_areas:
        f = fraction(img, area, near_black)
        if f > 0.5:
            bad.append(f"template not shown in {area}: {f:.0%} black")
        f = fraction(img, area, lambda p: max(abs(v - 239) for v in p) <= 3)
        if f > 0.5:
            bad.append(f"template not shown in {area}: {f:.0%} bare window background")
    for i, (y, (lo, hi)) in enumerate(zip(BOX_ROWS, box_texts), start=1):
        if not box_present(img, y):
            bad.append(f"text box {i} not shown at row {y}")
            continue
        width = box_text_extent(img, y)
        if not lo <= width <= hi:
            bad.append(f"text box {i}: text {width} px wide, expected {lo}-{hi}")
    bad += judge_button(img, "完成", DONE_BUTTON)
    return bad


PLACEHOLDER_WIDTH = (150, 400)  # "N.点击这里添加台词" at the boxes' 20 px font
EMPTY = (0, 0)
TYPED_WIDTH = (25, 130)  # five Latin letters


def judge_captions(img, before):
    bad = []
    widths = []
    for i, (top, bottom) in enumerate(CAPTION_BANDS, start=1):
        band = (0, top - 4, CLIENT_W, bottom - top + 9)
        n = count(img, band, caption_green)
        extent = ink_columns(img, band, caption_green)
        widths.append(extent[1] - extent[0] + 1 if extent else 0)
        if n < 40:
            bad.append(f"caption {i}: only {n} green pixels in rows {top}-{bottom}")
    # New green ink must lie in the bands, not elsewhere on the picture.
    outside = [(0, 45, CLIENT_W, 180), (0, 320, CLIENT_W, 180), (0, 600, 390, 175)]
    for area in outside:
        grown = count(img, area, caption_green) - count(before, area, caption_green)
        if grown > 20:
            bad.append(f"{grown} new green pixels outside the caption bands in {area}")
    if not bad:
        if not widths[0] < 0.5 * widths[1]:
            bad.append(f"caption 1 is {widths[0]} px wide, caption 2 {widths[1]} px: "
                       f"caption 1 should be the short typed '{TYPED}', not the placeholder")
        if abs(widths[1] - widths[2]) > 0.15 * widths[1]:
            bad.append(f"captions 2 and 3 hold placeholders of the same length but are "
                       f"{widths[1]} and {widths[2]} px wide")
    for i, y in enumerate(BOX_ROWS, start=1):
        if box_present(img, y):
            bad.append(f"text box {i} still shown after 完成")
    changed = differing_fraction(img, before, SAVE_BUTTON, threshold=60)
    if changed < 0.01:
        bad.append(f"button area at {SAVE_BUTTON[:2]} unchanged after 完成 (保存 should replace 完成)")
    bad += judge_button(img, "保存", SAVE_BUTTON)
    bad += judge_button(img, "从新开始", START_OVER_BUTTON)
    changed = differing_fraction(img, before, START_OVER_BUTTON)
    if changed < 0.5:
        bad.append(f"从新开始 area changed only {changed:.0%}: the button did not appear")
    return bad


def message_chars(img, box):
    """How many full-width characters the top text line of a message box holds, estimated as
    the width of its ink over its height (CJK glyphs are about as wide as they are tall)."""
    x, y, w, h = box
    crop = img.crop((x, y, x + w, y + h)).convert("L")
    px = crop.load()
    rows = [r for r in range(h) if any(px[c, r] < 110 for c in range(w))]
    if not rows:
        return 0.0
    band = [rows[0]]
    for r in rows[1:]:
        if r != band[-1] + 1:
            break
        band.append(r)
    cols = [c for c in range(w) if any(px[c, r] < 110 for r in band)]
    return (cols[-1] - cols[0] + 1) / len(band)


# ---------------------------------------------------------------- X and process plumbing

def die_with_parent():
    # Should the test itself be killed outright (a CTest timeout), the server and the game must
    # not outlive it and pile up on a CI machine.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Session:
    def __init__(self, game, outdir):
        self.game = game
        self.outdir = outdir
        self.tmp = tempfile.mkdtemp(prefix="real_window-")
        self.xvfb = None
        self.proc = None
        self.display = None
        self.shots = 0
        self.origin = (0, 0)
        self.game_log = os.path.join(outdir, "real_window-game.log")

    # --- server and program

    def start_xvfb(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.tmp, "xvfb.log"), "w"), preexec_fn=die_with_parent)
        os.close(write_end)
        text = b""
        deadline = time.monotonic() + 20
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or self.xvfb.poll() is not None:
                raise Failure("Xvfb did not start: " + self.read(os.path.join(self.tmp, "xvfb.log")))
            ready, _, _ = select.select([read_end], [], [], left)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise Failure("Xvfb closed -displayfd without naming a display")
                text += chunk
        os.close(read_end)
        self.display = ":" + text.decode().strip()
        log(f"Xvfb running on display {self.display}")

    def start_game(self):
        env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_IM_MODULE", "XMODIFIERS",
                     "LC_ALL", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR",
                     "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"):
            env.pop(name, None)
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        env.update(DISPLAY=self.display, LANG="C.UTF-8", XDG_RUNTIME_DIR=runtime)
        self.proc = subprocess.Popen([self.game], env=env, cwd=self.tmp,
                                     stdin=subprocess.DEVNULL,
                                     stdout=open(self.game_log, "w"), stderr=subprocess.STDOUT,
                                     preexec_fn=die_with_parent)
        log(f"started {self.game} (pid {self.proc.pid})")

    def stop(self):
        for p in (self.proc, self.xvfb):
            if p is not None and p.poll() is None:
                p.kill()
                p.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    @staticmethod
    def read(path):
        try:
            with open(path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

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
                          + self.read(self.game_log))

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

    def main_and_boxes(self):
        main, boxes = None, []
        for w in self.windows():
            if (w[3], w[4]) == (CLIENT_W, CLIENT_H):
                main = w
            elif w[3] > 20 and w[4] > 20:
                boxes.append(w)
        return main, boxes

    # --- waiting, screenshots and input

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

    def root_shot(self):
        path = os.path.join(self.tmp, "shot.png")
        self.x("import", "-display", self.display, "-window", "root", "png:" + path)
        with Image.open(path) as im:
            return im.convert("RGB")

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

    def click(self, box, label):
        x, y, w, h = box
        sx, sy = self.origin[0] + x + w // 2, self.origin[1] + y + h // 2
        log(f"click {label} at screen ({sx},{sy})")
        self.point_at(sx, sy)
        self.x("xdotool", "click", "1")


# ---------------------------------------------------------------- the session

def answer_message(s, ordinal, expected_chars, other_chars):
    def probe():
        main, boxes = s.main_and_boxes()
        if len(boxes) > 1:
            raise Failure(f"{len(boxes)} message boxes shown at once: {boxes}")
        return (boxes[0] if boxes else None), "no message box visible"

    box = s.wait_until(f"message box {ordinal}", probe, 15)
    wid, bx, by, bw, bh, title = box
    log(f"message box {ordinal}: window {wid} at ({bx},{by}) {bw}x{bh}, title {title!r}")
    if title not in ("", os.path.basename(s.game)):
        raise Failure(f"message box {ordinal} has a title {title!r}; it should have none")

    # The box is mapped before Qt paints it; wait until its text is there.
    def painted():
        img = s.root_shot()
        chars = message_chars(img, (bx, by, bw, bh))
        return (img if chars > 0 else None), "message box has no text yet"

    img = s.wait_until(f"message box {ordinal} to be painted", painted, 10)
    chars = message_chars(img, (bx, by, bw, bh))
    s.keep(img.crop((bx, by, bx + bw, by + bh)), f"message-{ordinal}")
    log(f"message box {ordinal} text is about {chars:.1f} characters long")
    if abs(chars - expected_chars) > abs(chars - other_chars) or abs(chars - expected_chars) > 2.5:
        raise Failure(f"message box {ordinal} holds about {chars:.1f} characters; expected the "
                      f"{expected_chars}-character message (the other one has {other_chars})")

    # Without a window manager the keyboard goes to the window under the pointer.
    s.point_at(bx + bw // 2, by + bh // 2)
    s.x("xdotool", "key", "Return")

    def closed():
        _, boxes = s.main_and_boxes()
        return (not any(b[0] == wid for b in boxes)), f"still visible: {boxes}"

    s.wait_until(f"message box {ordinal} to close after Return", closed, 10)
    log(f"message box {ordinal} closed")


def run(s):
    s.start_xvfb()
    s.start_game()

    main = s.wait_until("the main window", lambda: (s.main_and_boxes()[0], "not mapped"), 30)
    log(f"main window {main[0]} at ({main[1]},{main[2]})")

    answer_message(s, 1, FIRST_MESSAGE_CHARS, SECOND_MESSAGE_CHARS)
    answer_message(s, 2, SECOND_MESSAGE_CHARS, FIRST_MESSAGE_CHARS)

    # After the messages the window goes to the top of the screen; any box still coming would
    # be a third message.
    def settled():
        main, boxes = s.main_and_boxes()
        if boxes:
            raise Failure(f"a third message box appeared: {boxes}")
        if main is None:
            return None, "main window not visible"
        return (main if main[2] == 0 else None), f"main window at ({main[1]},{main[2]})"

    main = s.wait_until("the main window to move to the top of the screen", settled, 10)
    if abs(main[1] - 50) > 10:
        raise Failure(f"main window at x={main[1]}, expected about 50")
    s.origin = (main[1], main[2])
    log(f"main window settled at {s.origin}")

    def page(judge, *args):
        def probe():
            img = s.client_shot()
            bad = judge(img, *args)
            return (img if not bad else None), "; ".join(bad)
        return probe

    img = s.wait_until("the instructions page", page(judge_instructions), 10)
    s.keep(img, "instructions")
    if s.main_and_boxes()[1]:
        raise Failure("a message box appeared after the two messages")

    s.click(START_BUTTON, "开始游戏")
    placeholders = [PLACEHOLDER_WIDTH] * 3
    img = s.wait_until("the template page", page(judge_template, placeholders), 10)
    s.keep(img, "template")

    s.click((0, BOX_ROWS[0], BOX_W, BOX_H), "text box 1")
    s.wait_until("text box 1 to empty its placeholder",
                 page(judge_template, [EMPTY] + placeholders[1:]), 10)
    log(f"typing {TYPED!r}")
    s.x("xdotool", "type", "--delay", "80", TYPED)
    before = s.wait_until(f"text box 1 to show {TYPED!r}",
                          page(judge_template, [TYPED_WIDTH] + placeholders[1:]), 10)
    s.keep(before, "typed")

    s.click(DONE_BUTTON, "完成")
    img = s.wait_until("the captions to be written", page(judge_captions, before), 10)
    s.keep(img, "captions")

    s.click(START_OVER_BUTTON, "从新开始")
    img = s.wait_until("the instructions page again", page(judge_instructions), 10)
    s.keep(img, "start-over")

    s.click(EXIT_BUTTON, "退出")
    try:
        code = s.proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        s.save_failure_shot()
        raise Failure("the game did not exit within 10 s of clicking 退出")
    if code != 0:
        raise Failure(f"the game exited with code {code} after 退出, expected 0; its output:\n"
                      + s.read(s.game_log))
    log("the game exited with code 0")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    game = os.path.abspath(sys.argv[1])
    outdir = os.path.abspath(sys.argv[2] if len(sys.argv) == 3 else os.getcwd())
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"real_window: FAIL: {tool} is not installed", file=sys.stderr)
            return 1
    if not os.access(game, os.X_OK):
        print(f"real_window: FAIL: {game} is not an executable", file=sys.stderr)
        return 1

    s = Session(game, outdir)

    def terminated(signum, _frame):
        raise Failure(f"interrupted by signal {signum}")

    signal.signal(signal.SIGTERM, terminated)
    signal.signal(signal.SIGINT, terminated)
    try:
        run(s)
    except Failure as e:
        print(f"real_window: FAIL: {e}", file=sys.stderr, flush=True)
        return 1
    finally:
        s.stop()
    print("real_window: PASS", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
