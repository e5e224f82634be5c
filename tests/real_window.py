"""Drives the game in a real X window on a private Xvfb server, the way a person would: mouse
clicks and key presses through xdotool, and judgement from screenshots.

Usage: real_window.py PATH-TO-GAME [OUTPUT-DIRECTORY]

Screenshots go to OUTPUT-DIRECTORY (the working directory by default) as real_window-*.png so a
person can look at what the test saw. Exits non-zero on the first failed check.
"""

import os
import shutil
import signal
import sys

# The helpers are imported from the source tree; leave no byte-code cache behind in it.
sys.dont_write_bytecode = True

from real_window_checks import (EMPTY, PLACEHOLDER_WIDTH, TYPED_WIDTH,  # noqa: E402
                                judge_captions, judge_instructions, judge_template,
                                judge_unchanged, message_chars)
from real_window_design import (BOX_TOPS, DONE_BUTTON, EXIT_BUTTON,  # noqa: E402
                                FILE_DIALOG_TITLE, FIRST_MESSAGE_CHARS, SECOND_MESSAGE_CHARS,
                                START_BUTTON, START_OVER_BUTTON, WINDOW_X, box_rect)
from real_window_session import Failure, Session, log, read  # noqa: E402

TYPED = "hello"
PLACEHOLDERS = [PLACEHOLDER_WIDTH] * 3
# Where the pointer rests while keys are pressed: on the template picture, clear of the boxes
# and the buttons, so that nothing under it lights up.
REST = (150, 150, 1, 1)


def answer_message(s, ordinal, expected_chars, other_chars):
    def probe():
        main, others = s.main_and_others()
        if len(others) > 1:
            raise Failure(f"{len(others)} message boxes shown at once: {others}")
        return (others[0] if others else None), "no message box visible"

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
    s.press("Return")

    def closed():
        _, others = s.main_and_others()
        return (not any(b[0] == wid for b in others)), f"still visible: {others}"

    s.wait_until(f"message box {ordinal} to close after Return", closed, 10)
    log(f"message box {ordinal} closed")


def start_and_settle(s):
    s.start_xvfb()
    s.start_game()

    main = s.wait_until("the main window", lambda: (s.main_and_others()[0], "not mapped"), 30)
    log(f"main window {main[0]} at ({main[1]},{main[2]})")

    answer_message(s, 1, FIRST_MESSAGE_CHARS, SECOND_MESSAGE_CHARS)
    answer_message(s, 2, SECOND_MESSAGE_CHARS, FIRST_MESSAGE_CHARS)

    # After the messages the window goes to the top of the screen; any box still coming would
    # be a third message.
    def settled():
        main, others = s.main_and_others()
        if others:
            raise Failure(f"a third message box appeared: {others}")
        if main is None:
            return None, "main window not visible"
        return (main if main[2] == 0 else None), f"main window at ({main[1]},{main[2]})"

    main = s.wait_until("the main window to move to the top of the screen", settled, 10)
    if abs(main[1] - WINDOW_X) > 10:
        raise Failure(f"main window at x={main[1]}, expected about {WINDOW_X}")
    s.origin = (main[1], main[2])
    s.main_id = main[0]
    log(f"main window settled at {s.origin}")


def compose(s, first_typed):
    """Clicks "完成" on the template page and waits for the captions; returns the pages before
    and after."""
    before = s.client_shot()
    s.click(DONE_BUTTON, "完成")
    return before, s.wait_for_page("the captions to be written", judge_captions, before,
                                   first_typed)


def resting(s, page_judge, *args):
    """Rests the pointer clear of every control and returns the page once it holds still and
    page_judge finds no fault with it."""
    s.point_into(REST)
    last = [s.client_shot()]

    def still():
        img = s.client_shot()
        bad = judge_unchanged(img, last[0])
        last[0] = img
        return (img if not bad else None), "; ".join(bad)

    img = s.wait_until("the page to hold still", still, 10)
    bad = page_judge(img, *args)
    if bad:
        raise Failure("with the pointer at rest: " + "; ".join(bad))
    return img


def save_cancelled(s, keys, reference, label, caps_lock=False):
    """keys must open the file dialog; Escape must close it and leave everything as it was."""
    files = sorted(os.listdir(s.cwd))
    s.press(keys, caps_lock)

    def dialog_open():
        main, others = s.main_and_others()
        dialogs = [w for w in others if w[5] == FILE_DIALOG_TITLE]
        if len(others) > len(dialogs):
            raise Failure(f"after {label} a window that is not the file dialog appeared: "
                          f"{[w for w in others if w not in dialogs]}")
        return (dialogs[0] if len(dialogs) == 1 else None), f"{len(dialogs)} file dialogs shown"

    dialog = s.wait_until(f"the file dialog after {label}", dialog_open, 10)
    wid, dx, dy, dw, dh, _ = dialog
    log(f"{label}: file dialog {wid} at ({dx},{dy}) {dw}x{dh}")
    owner = s.transient_for(wid)
    if owner != s.main_id:
        raise Failure(f"the file dialog belongs to window {owner}, not the game's {s.main_id}")
    s.keep(s.root_shot().crop((dx, dy, dx + dw, dy + dh)), f"dialog-{label}")

    s.point_at(dx + dw // 2, dy + dh // 2)
    s.press("Escape")

    def closed():
        _, others = s.main_and_others()
        return not others, f"still shown: {others}"

    s.wait_until(f"the file dialog to close after Escape ({label})", closed, 10)
    s.point_into(REST)
    s.wait_for_page(f"the window as it was before {label}", judge_unchanged, reference)
    if sorted(os.listdir(s.cwd)) != files:
        raise Failure(f"a cancelled save changed the game's folder: {files} became "
                      f"{sorted(os.listdir(s.cwd))}")
    log(f"{label}: dialog cancelled, the window and folder are as they were")


def start_over_by_key(s, keys, label, caps_lock=False):
    s.press(keys, caps_lock)
    img = s.wait_for_page(f"the instructions page after {label}", judge_instructions)
    s.keep(img, f"start-over-{label}")


def start_game(s):
    """Clicks "开始游戏" and waits for the template page with its placeholders."""
    s.click(START_BUTTON, "开始游戏")
    return s.wait_for_page("the template page", judge_template, PLACEHOLDERS)


def run(s):
    start_and_settle(s)

    img = s.wait_for_page("the instructions page", judge_instructions)
    s.keep(img, "instructions")
    if s.main_and_others()[1]:
        raise Failure("a message box appeared after the two messages")

    img = start_game(s)
    s.keep(img, "template")

    s.click(box_rect(BOX_TOPS[0]), "text box 1")
    s.wait_for_page("text box 1 to empty its placeholder", judge_template,
                    [EMPTY] + PLACEHOLDERS[1:])
    log(f"typing {TYPED!r}")
    s.x("xdotool", "type", "--delay", "80", TYPED)
    img = s.wait_for_page(f"text box 1 to show {TYPED!r}", judge_template,
                          [TYPED_WIDTH] + PLACEHOLDERS[1:])
    s.keep(img, "typed")

    before, img = compose(s, first_typed=True)
    s.keep(img, "captions")

    # S and R pressed as a keyboard presses them, reaching the template picture through the X
    # server. Hiding "完成", which the click had focused, hands the keys to the picture: the
    # first S comes with no click in between.
    composed = resting(s, judge_captions, before, True)
    save_cancelled(s, "s", composed, "s")
    save_cancelled(s, "s", composed, "Caps-Lock-s", caps_lock=True)
    save_cancelled(s, "shift+s", composed, "Shift-s")

    s.click(START_OVER_BUTTON, "从新开始")
    img = s.wait_for_page("the instructions page again", judge_instructions)
    s.keep(img, "start-over")

    start_game(s)
    compose(s, first_typed=False)
    start_over_by_key(s, "r", "r")

    # On the template page the picture takes the keys once clicked.
    start_game(s)
    s.click(REST, "the template picture")
    start_over_by_key(s, "r", "Caps-Lock-r", caps_lock=True)

    start_game(s)
    s.click(REST, "the template picture")
    start_over_by_key(s, "shift+r", "Shift-r")

    s.click(EXIT_BUTTON, "退出")
    code = s.wait_for_exit(10)
    if code is None:
        s.save_failure_shot()
        raise Failure("the game did not exit within 10 s of clicking 退出")
    if code != 0:
        raise Failure(f"the game exited with code {code} after 退出, expected 0; its output:\n"
                      + read(s.game_log))
    log("the game exited with code 0")


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    game = os.path.abspath(sys.argv[1])
    outdir = os.path.abspath(sys.argv[2] if len(sys.argv) == 3 else os.getcwd())
    for tool in ("Xvfb", "xdotool"):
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
