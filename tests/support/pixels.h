#pragma once

// Judging pictures by their pixels. Pictures are read with Qt's own BMP reader, never with the
// program's: a fault shared by the program's encoder and decoder must not pass.

#include <QByteArray>
#include <QImage>
#include <QRect>

struct CaptionLine;

// The picture in a BMP file's bytes, in RGB32; null when Qt cannot read them.
QImage PictureFromBmp(const QByteArray &bytes);

// The template picture's panel on which a caption line is written: from the panel's top, 232
// rows above the line, down to the row before the next panel (the seam below the top panel
// included) or the bottom of the picture.
QRect PanelOf(const CaptionLine &line);

// The rectangle of the pixels that differ between two pictures of one size; null when none do.
QRect InkBounds(const QImage &picture, const QImage &bare, QRect within = QRect());

// Glyph edges blend the text colour into the template, so every pixel that writing changed lies
// between the template's pixel and the text colour, channel by channel. Returns how many do not.
int PixelsNotBlendedFrom(const QImage &picture, const QImage &bare, QRgb colour, QRect within);

// How close the written pixel nearest to the colour comes to it (largest channel difference):
// solid parts of the glyphs come to 0.
int NearestInk(const QImage &picture, const QImage &bare, QRgb colour, QRect within);
