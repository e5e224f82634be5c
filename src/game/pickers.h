#pragma once

#include "app/types.h"

class MainWindow;

// A size target: the size in which the next captions are written, and its two-digit caption
// for the size label.
void PickFontSize(MainWindow &window, int size, const char *caption);

// A colour swatch: the colour in which the next captions are written.
void PickCaptionColour(MainWindow &window, Colour colour);
