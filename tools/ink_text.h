#pragma once

// Text placed by its ink, the pixels it paints, rather than by the font's line box, and drawn
// without antialiasing, so that every pixel is exactly one of its pen colours.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <vector>

// Loads the one font of the instructions picture from its file, so that no other installed
// font can stand in for it.
void LoadTextFont();
QFont TextFont(int pixelSize);

// A piece of one line in one colour.
struct Run
{
    QString text;
    QRgb colour;
};
using Line = std::vector<Run>;

enum class Align { Left, Centre, Right };

// Places a single line so its ink is centred vertically in `area` and aligned horizontally.
void PlaceLine(QImage &picture, const Line &line, const QFont &font, const QRect &area,
               Align align);

// Spreads the lines over the whole band with a common baseline pitch, so lines with and without
// tall characters still sit evenly; each line starts `indent` pixels into the band.
void PlaceParagraph(QImage &picture, const std::vector<Line> &lines, const QFont &font,
                    const QRect &band, int indent);
