#pragma once

#include "app/main_window.h"

#include <cstdint>

// One line of the caption: the box it is typed into, that box's design name, the line's number
// (1 to 3, which also picks its placeholder) and the y at which it is written on the template
// picture, 232 pixels below the top of its panel.
struct CaptionLine
{
    EditBox MainWindow::*box;
    const char *name;
    int number;
    std::int32_t y;
};

// The three lines in screen order, top to bottom. The boxes are not in name order: the middle
// line is typed into 编辑框3 and the bottom one into 编辑框2.
inline constexpr CaptionLine kCaptionLines[] = {
    {&MainWindow::编辑框1, "编辑框1", 1, 232},
    {&MainWindow::编辑框3, "编辑框3", 2, 508},
    {&MainWindow::编辑框2, "编辑框2", 3, 782},
};
