"""Judgements of the real-window test, made from screenshots: what each page must show.

Each judge_* function returns a list of complaints; an empty list means the picture looks right.
"""

from PIL import ImageChops

from real_window_design import (BOX_H, BOX_TOPS, BOX_W, CAPTION_ROWS, CLIENT_H, CLIENT_W,
                                DONE_BUTTON, EXIT_BUTTON, INSTRUCTIONS_H, SAVE_BUTTON,
                                START_BUTTON, START_OVER_BUTTON, SWATCH_SIZE, SWATCH_TOP,
                                SWATCHES)

# Widths of the text in a caption box at the boxes' 20 px font.
PLACEHOLDER_WIDTH = (150, 400)  # "N.点击这里添加台词"
EMPTY = (0, 0)
TYPED_WIDTH = (25, 130)  # five Latin letters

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


def bare_background(p):
    # The window's own grey, 239, where no picture covers it.
    return 236 <= p[0] <= 242 and 236 <= p[1] <= 242 and 236 <= p[2] <= 242


def dark_ink(p):
    return lum(p) < 110


# ---------------------------------------------------------------- measures of an area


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
    """The share of pixels in box where some channel of a and b differs by more than threshold."""
    x, y, w, h = box
    diff = ImageChops.difference(a.crop((x, y, x + w, y + h)), b.crop((x, y, x + w, y + h)))
    red, green, blue = diff.split()
    largest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    return sum(largest.histogram()[threshold + 1:]) / (w * h)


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


# ---------------------------------------------------------------- page judgements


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


def judge_template(img, box_texts):
    """box_texts: for each box, (smallest, largest) width of its text in pixels."""
    bad = []
    open_areas = ((0, 45, CLIENT_W, 225), (0, 320, CLIENT_W, 225), (0, 595, 390, 225))
    for area in open_areas:
        f = fraction(img, area, near_black)
        if f > 0.5:
            bad.append(f"template not shown in {area}: {f:.0%} black")
        f = fraction(img, area, bare_background)
        if f > 0.5:
            bad.append(f"template not shown in {area}: {f:.0%} bare window background")
    for i, (y, (lo, hi)) in enumerate(zip(BOX_TOPS, box_texts), start=1):
        if not box_present(img, y):
            bad.append(f"text box {i} not shown at row {y}")
            continue
        width = box_text_extent(img, y)
        if not lo <= width <= hi:
            bad.append(f"text box {i}: text {width} px wide, expected {lo}-{hi}")
    bad += judge_button(img, "完成", DONE_BUTTON)
    return bad


def judge_captions(img, before, first_typed):
    """The page after "完成", against the page just before it. first_typed: the top box held a
    short typed text and the other two their placeholders; otherwise all three placeholders."""
    bad = []
    widths = []
    for i, row in enumerate(CAPTION_ROWS, start=1):
        # The line's ink: a 35 px font at most, from its row down, and a little slack around.
        band = (0, row - 4, CLIENT_W, 47)
        n = count(img, band, caption_green)
        extent = ink_columns(img, band, caption_green)
        widths.append(extent[1] - extent[0] + 1 if extent else 0)
        if n < 40:
            bad.append(f"caption {i}: only {n} green pixels in rows {row}-{row + 38}")
    # New green ink must lie in the bands, not elsewhere on the picture.
    outside = [(0, 45, CLIENT_W, 180), (0, 320, CLIENT_W, 180), (0, 600, 390, 175)]
    for area in outside:
        grown = count(img, area, caption_green) - count(before, area, caption_green)
        if grown > 20:
            bad.append(f"{grown} new green pixels outside the caption bands in {area}")
    if not bad:
        if first_typed and not widths[0] < 0.5 * widths[1]:
            bad.append(f"caption 1 is {widths[0]} px wide, caption 2 {widths[1]} px: "
                       f"caption 1 should be the short typed text, not the placeholder")
        alike = widths[1:] if first_typed else widths
        if any(abs(w - widths[1]) > 0.15 * widths[1] for w in alike):
            bad.append(f"captions {'2 and 3' if first_typed else '1 to 3'} hold placeholders of "
                       f"the same length but are {', '.join(map(str, alike))} px wide")
    for i, y in enumerate(BOX_TOPS, start=1):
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


def judge_unchanged(img, reference):
    """The window as it was: no pixel differs by more than a shade."""
    changed = differing_fraction(img, reference, (0, 0, CLIENT_W, CLIENT_H), threshold=8)
    return [f"{changed:.2%} of the window changed"] if changed else []
