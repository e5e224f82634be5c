/*
 * Draws text into a picture at positions worked out from the pixels it really paints. Each line is
 * first rendered to a scratch picture and its ink box measured; the placing functions turn that
 * box into a baseline origin, and Stamp copies the pixels there. Text that does not fit ends the
 * run instead of being clipped. LoadTextFont must succeed before TextFont is used, or Qt may
 * substitute another font.
 */
#include "ink_text.h"

#include "fail.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPoint>

#include <algorithm>

namespace {

const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/arphic/uming.ttc");
const QString kFontFamily = QStringLiteral("AR PL UMing CN");

// Text rendered once into a scratch picture; `ink` is the box of painted pixels relative to the
// baseline origin.
struct InkText
{
    QImage scratch;
    QPoint origin;
    QRect ink;
};

// The margins leave room for glyphs that reach beyond their advance and for the rounding of each
// run's start. They come from the font's pixel size, so the font must have been sized in pixels,
// as TextFont does.
InkText RenderRuns(const Line &runs, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal advance = 0;
    for (const Run &run : runs)
        advance += metrics.horizontalAdvance(run.text);
    const int margin = font.pixelSize();
    InkText out;
    out.origin = QPoint(margin, 2 * margin);
    out.scratch = QImage(int(advance) + 2 * margin, 4 * margin, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the ink search below counts whatever is not
    // transparent.
    out.scratch.fill(Qt::transparent);
    {
        QPainter painter(&out.scratch);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        // Runs start on whole pixels so a run looks the same wherever it falls in a line.
        int x = out.origin.x();
        for (const Run &run : runs) {
            painter.setPen(QColor::fromRgb(run.colour));
            painter.drawText(QPoint(x, out.origin.y()), run.text);
            x += qRound(metrics.horizontalAdvance(run.text));
        }
    }
    int left = out.scratch.width(), right = -1, top = out.scratch.height(), bottom = -1;
    for (int y = 0; y < out.scratch.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(out.scratch.constScanLine(y));
        for (int x = 0; x < out.scratch.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // No painted pixel was found, so a line of spaces alone ends the run too.
    if (right < 0)
        Fail(QStringLiteral("the font drew nothing for \"%1\"").arg(runs.front().text));
    // Ink on the outermost rows or columns may have been cut off, so its box could not be relied
    // on.
    if (left == 0 || top == 0 || right == out.scratch.width() - 1 ||
        bottom == out.scratch.height() - 1)
        Fail(QStringLiteral("scratch picture too small for \"%1\"").arg(runs.front().text));
    // Both corners are inclusive. With a 20-pixel font the origin is (20, 40), so ink starting at
    // (21, 25) gets left 1 and top -15: rows above the baseline are negative.
    out.ink = QRect(QPoint(left, top) - out.origin, QPoint(right, bottom) - out.origin);
    return out;
}

// Copies the ink into the picture with its baseline origin at `origin`, refusing anything that
// leaves `allowed` or that is not one of the pen colours at full strength.
void Stamp(QImage &picture, const InkText &text, QPoint origin, const QRect &allowed)
{
    const QRect placed = text.ink.translated(origin);
    if (!allowed.contains(placed))
        Fail(QStringLiteral("text ink (%1,%2)-(%3,%4) leaves its area (%5,%6)-(%7,%8)")
                 .arg(placed.left())
                 .arg(placed.top())
                 .arg(placed.right())
                 .arg(placed.bottom())
                 .arg(allowed.left())
                 .arg(allowed.top())
                 .arg(allowed.right())
                 .arg(allowed.bottom()));
    const QPoint shift = origin - text.origin;
    for (int y = text.ink.top(); y <= text.ink.bottom(); ++y) {
        for (int x = text.ink.left(); x <= text.ink.right(); ++x) {
            const QRgb pixel = text.scratch.pixel(text.origin + QPoint(x, y));
            if (qAlpha(pixel) == 0)
                continue;
            // NoAntialias is only a request to the font engine, so the result is checked pixel by
            // pixel.
            if (qAlpha(pixel) != 255)
                Fail(QStringLiteral("antialiased text pixel; the font ignored NoAntialias"));
            picture.setPixel(text.origin + QPoint(x, y) + shift, pixel);
        }
    }
}

} // namespace

void LoadTextFont()
{
    // The file may load and still lack the family, so both are checked.
    if (QFontDatabase::addApplicationFont(kFontFile) < 0 ||
        !QFontDatabase::families().contains(kFontFamily))
        Fail(QStringLiteral("font \"%1\" not found in %2 (is fonts-arphic-uming installed?)")
                 .arg(kFontFamily, kFontFile));
}

QFont TextFont(int pixelSize)
{
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    // No in-between shades at the glyphs' edges: the picture keeps to its few colours, and its
    // test holds every pixel to them.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias |
                                               QFont::NoFontMerging));
    // An explicit preference keeps the user's fontconfig hinting settings out of the result.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

void PlaceLine(QImage &picture, const Line &line, const QFont &font, const QRect &area, Align align)
{
    const InkText text = RenderRuns(line, font);
    // Subtracting the ink's left edge puts the ink, not the pen origin, on the area's edge. For an
    // area 174 wide at 0 and ink 100 wide with left 2, x is -2 for Left, 35 for Centre and 72 for
    // Right, so the ink starts at 0, 37 and 74.
    int x = area.left() - text.ink.left();
    if (align == Align::Centre)
        x += (area.width() - text.ink.width()) / 2;
    else if (align == Align::Right)
        x += area.width() - text.ink.width();
    const int y = area.top() + (area.height() - text.ink.height()) / 2 - text.ink.top();
    Stamp(picture, text, QPoint(x, y), area);
}

void PlaceParagraph(QImage &picture, const std::vector<Line> &lines, const QFont &font,
                    const QRect &band, int indent)
{
    std::vector<InkText> rendered;
    int inkTop = 0, inkBottom = 0;
    for (const Line &line : lines) {
        rendered.push_back(RenderRuns(line, font));
        const QRect ink = rendered.back().ink;
        // The first line sets both extremes; starting from 0 would count the baseline row even
        // where no ink reaches it.
        inkTop = rendered.size() == 1 ? ink.top() : std::min(inkTop, ink.top());
        inkBottom = rendered.size() == 1 ? ink.bottom() : std::max(inkBottom, ink.bottom());
    }
    const int inkHeight = inkBottom - inkTop + 1;
    const int gaps = int(lines.size()) - 1;
    // Whole-pixel steps keep the lines evenly spaced, and the remainder is split above and below.
    // In a band 132 high, five lines with ink from -15 to 2 have height 18, pitch 114 / 4 = 28 and
    // slack 2, so the first baseline is 16 rows below the band's top. A single line has pitch 0
    // and is centred.
    const int pitch = gaps > 0 ? (band.height() - inkHeight) / gaps : 0;
    const int slack = band.height() - inkHeight - pitch * gaps;
    const int firstBaseline = band.top() + slack / 2 - inkTop;
    // The indent sets the pen origin, not the ink's edge as in PlaceLine, so each glyph keeps its
    // own side bearing.
    for (int i = 0; i < int(rendered.size()); ++i)
        Stamp(picture, rendered[i], QPoint(band.left() + indent, firstBaseline + i * pitch), band);
}
