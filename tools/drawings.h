#pragma once

#include <QImage>

// The three photographs, each filling its panel of the template picture.
QImage DrawTemplate();

// The instructions page's picture; needs LoadTextFont() first.
QImage DrawInstructions();

// The program icon at `size` × `size` pixels, in the colours of the icon palette only.
QImage DrawIcon(int size);
