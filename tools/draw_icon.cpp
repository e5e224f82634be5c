// A speech bubble over a framed landscape, drawn without antialiasing so that every pixel is one
// of the icon palette's colours.

#include "drawings.h"

#include "ico_writer.h"

#include <QColor>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

QImage DrawIcon(int s)
{
    QImage icon(s, s, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const int b = std::max(1, s / 16); // outline thickness
    auto at = [s](int units) { return units * s / 16; };

    // The picture frame, bottom left: sky, sun, a green hill.
    const QRect frame(0, at(5), at(12), s - at(5));
    p.fillRect(frame, QColor::fromRgb(kIconPalette[0]));
    const QRect view = frame.adjusted(b, b, -b, -b);
    p.fillRect(view, QColor::fromRgb(kIconPalette[14]));
    p.setClipRect(view);
    p.setBrush(QColor::fromRgb(kIconPalette[11]));
    p.drawEllipse(QRect(view.left() + at(1), view.top() + at(1), at(3), at(3)));
    p.setBrush(QColor::fromRgb(kIconPalette[2]));
    p.drawEllipse(QRect(view.left() - at(3), view.bottom() - at(3), at(10), at(7)));
    p.setBrush(QColor::fromRgb(kIconPalette[10]));
    p.drawEllipse(QRect(view.left() + at(3), view.bottom() - at(2), at(10), at(7)));
    p.setClipping(false);

    // The speech bubble, top right, with its tail pointing at the picture.
    const QRect bubble(at(5), 0, s - at(5), at(9));
    const QPolygon tail(
        {QPoint(at(7), at(8) - 1), QPoint(at(10), at(8) - 1), QPoint(at(6), at(11) - 1)});
    p.setBrush(QColor::fromRgb(kIconPalette[0]));
    p.drawRoundedRect(bubble, at(3), at(3));
    p.drawPolygon(tail);
    p.setBrush(QColor::fromRgb(kIconPalette[15]));
    p.drawRoundedRect(bubble.adjusted(b, b, -b, -b), at(3) - b, at(3) - b);
    const QPolygon tailInside({QPoint(at(7) + b, at(8) - 1 - b),
                               QPoint(at(10) - 2 * b, at(8) - 1 - b),
                               QPoint(at(6) + b, at(11) - 1 - 2 * b)});
    if (s >= 32)
        p.drawPolygon(tailInside);
    // Three red dots: something is about to be said.
    const int dot = std::max(1, s / 12);
    const int dotY = bubble.center().y() - dot / 2;
    for (int i = 0; i < 3; ++i) {
        const int cx = bubble.left() + bubble.width() * (i + 1) / 4;
        p.fillRect(QRect(cx - dot / 2, dotY, dot, dot), QColor::fromRgb(kIconPalette[9]));
    }
    return icon;
}
