#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <vector>

// The standard 16-colour Windows palette, the one palette of every image in the icon file.
inline constexpr QRgb kIconPalette[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// An ICO file holding the square images in the given order, each at 4 bits per pixel. Every
// pixel is either fully transparent or one of the palette's colours.
QByteArray EncodeIcon(const std::vector<QImage> &icons);
