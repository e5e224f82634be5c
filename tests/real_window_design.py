"""The window design as the real-window test needs it: places and sizes of the controls it looks
at or clicks, in client-area pixels, and the texts whose length it judges.

These mirror the window design (src/app/main_window.cpp) and the game's caption lines
(src/game/caption_lines.h); when those change, change them here, and only here.
"""

CLIENT_W, CLIENT_H = 497, 825
WINDOW_X = 50  # where the window is placed across; it moves to the top once the messages are done

# Rectangles are (x, y, width, height).

# The first page: the instructions picture 画板10, the colour swatches over it, two buttons.
INSTRUCTIONS_H = 612
SWATCHES = (  # left edge of each swatch board and the colour it shows
    (194, (255, 255, 255)),  # 画板3
    (246, (0, 255, 255)),  # 画板4
    (298, (255, 255, 0)),  # 画板6
    (350, (255, 0, 0)),  # 画板5
    (402, (0, 255, 0)),  # 画板8
    (453, (255, 0, 255)),  # 画板7
)
SWATCH_TOP, SWATCH_SIZE = 532, 27
START_BUTTON = (8, 624, 120, 53)  # 超级按钮1 "开始游戏"
EXIT_BUTTON = (368, 624, 120, 53)  # 超级按钮3 "退出"

# The second page: the template picture 画板9 under three caption boxes and three buttons.
TEMPLATE = (0, 0, 550, 825)
BOX_W, BOX_H = 496, 41
DONE_BUTTON = (395, 592, 101, 53)  # 超级按钮4 "完成"
SAVE_BUTTON = DONE_BUTTON  # 超级按钮5 "保存" takes the place of "完成"
START_OVER_BUTTON = (395, 648, 101, 53)  # 超级按钮6 "从新开始"

# The caption lines top to bottom: the box the line is typed in (its top edge) and the row its
# text is written at on the template.
CAPTION_LINES = (
    ("编辑框1", 0, 232),
    ("编辑框3", 276, 508),
    ("编辑框2", 549, 782),
)
BOX_TOPS = tuple(top for _, top, _ in CAPTION_LINES)
CAPTION_ROWS = tuple(row for _, _, row in CAPTION_LINES)


def box_rect(top):
    return (0, top, BOX_W, BOX_H)


# The file dialog 通用对话框1 is titled with its filter.
FILE_DIALOG_TITLE = "BMP图片|*.bmp"

# The two messages shown at start, by length in characters.
FIRST_MESSAGE_CHARS = 12  # 转载源码务必保留转载处！
SECOND_MESSAGE_CHARS = 7  # 祝你玩得开心！
