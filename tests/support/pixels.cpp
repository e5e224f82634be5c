/*
 * Compares a picture that was written on with the bare one, pixel by pixel, to find where the ink
 * fell and whether its colours fit. The scans need both pictures to have one size and the
 * rectangle to lie inside them.
 */
#include "support/pixels.h"

#include "game/caption_lines.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTemplateWidth = 550;
constexpr int kTemplateHeight = 825;
// How far below the top of its panel a caption is written.
constexpr int kCaptionDepth = 232;

} // namespace

QImage PictureFromBmp(const QByteArray &bytes)
{
    // A null image stays null here; RGB32 makes all pixels opaque, so alpha cannot cause a
    // difference.
    return QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
}

QRect PanelOf(const CaptionLine &line)
{
    const int top = line.y - kCaptionDepth;
    // The nearest line below sets the bottom, in any order of kCaptionLines. With y 232 the top is
    // 0, and a next line at y 507 gives the bottom 507 - 232 - 1 = 274.
    int bottom = kTemplateHeight - 1;
    for (const CaptionLine &other : kCaptionLines)
        if (other.y > line.y)
            bottom = std::min(bottom, other.y - kCaptionDepth - 1);
    return QRect(QPoint(0, top), QPoint(kTemplateWidth - 1, bottom));
}

QRect InkBounds(const QImage &picture, const QImage &bare, QRect within)
{
    if (within.isNull())
        within = picture.rect();
    // Uniting a null rectangle with another gives the other, so the first differing pixel starts
    // the bounds.
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (picture.pixel(x, y) != bare.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int PixelsNotBlendedFrom(const QImage &picture, const QImage &bare, QRgb colour, QRect within)
{
    const auto between = [](int value, int from, int to) {
        // Rounding may miss by 2: between 100 and 200, the values 98 to 202 pass.
        return value >= std::min(from, to) - 2 && value <= std::max(from, to) + 2;
    };
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = picture.pixel(x, y), b = bare.pixel(x, y);
            if (p != b && !(between(qRed(p), qRed(b), qRed(colour)) &&
                            between(qGreen(p), qGreen(b), qGreen(colour)) &&
                            between(qBlue(p), qBlue(b), qBlue(colour))))
                ++count;
        }
    return count;
}

int NearestInk(const QImage &picture, const QImage &bare, QRgb colour, QRect within)
{
    // The largest difference possible, and also the result when no pixel was written.
    int nearest = 255;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (p != bare.pixel(x, y))
                nearest = std::min(nearest, std::max({std::abs(qRed(p) - qRed(colour)),
                                                      std::abs(qGreen(p) - qGreen(colour)),
                                                      std::abs(qBlue(p) - qBlue(colour))}));
        }
    return nearest;
}
