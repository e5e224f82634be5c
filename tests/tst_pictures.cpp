// Checks the pictures and the icon exactly as the program embeds them, against the layout tables
// that make-resources draws from. The controls of the instructions page stand over places in
// instructions.bmp: the size targets over the printed numbers, the colour swatches over the
// squares, the colour display inside its outline. The colours the game picks are its own
// constants, never read back from the picture. So the picture is checked pixel by pixel against
// the layout, and the window's design against the picture. The files are read with Qt's own
// decoders; one test holds the program's own BMP decoder to them.

#include "app/bmp.h"
#include "app/main_window.h"
#include "picture_layout.h"
#include "support/left_behind.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSet>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <utility>
#include <vector>

using namespace layout;

namespace {

// A resource that can't be opened yields an empty array, which the callers' size checks then
// report.
QByteArray ResourceBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// RGB32 makes pixel() return an alpha of 0xFF whatever the decoder produced, which is why the
// colour constants carry 0xFF on top and can be compared with ==.
QImage ResourcePicture(const QString &path)
{
    return QImage::fromData(ResourceBytes(path), "BMP").convertToFormat(QImage::Format_RGB32);
}

// Neither this nor the two readers below check bounds, so a caller must have verified the length
// first. The offset needs no alignment.
quint16 U16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 U32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Signed, because BMP width and height are signed and a negative height would mean that the top
// row is stored first.
qint32 I32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

QString Describe(QPoint p, QRgb pixel)
{
    // The alpha is masked off and the rest padded to six digits, so kRed reads as #ff0000 and
    // kBlack as #000000.
    return QStringLiteral("pixel (%1,%2) is #%3")
        .arg(p.x())
        .arg(p.y())
        .arg(pixel & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// First pixel in `area` that is not `colour`, as a message; empty if there is none.
QString FindOther(const QImage &picture, const QRect &area, QRgb colour)
{
    // QRect's bottom and right are inclusive, hence <=. An empty area runs no iteration and counts
    // as uniform.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) != colour)
                return Describe(QPoint(x, y), picture.pixel(x, y));
    return {};
}

int Count(const QImage &picture, const QRect &area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixel(x, y) == colour;
    return count;
}

// The smallest rectangle holding every pixel of `colour` in `area`; null if there is none.
QRect InkBox(const QImage &picture, const QRect &area, QRgb colour)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A size number's share of the size row: from the end of the number or prompt before it to the
// start of the number after it.
QRect SizeCell(size_t i)
{
    const int left = i == 0 ? kSizePrompt.right() + 1 : kSizeNumbers[i - 1].right + 1;
    const int right = i + 1 == std::size(kSizeNumbers) ? kInstructionsSize.width() - 1
                                                       : kSizeNumbers[i + 1].left - 1;
    return QRect(QPoint(left, kSizeBand.top()), QPoint(right, kSizeBand.bottom()));
}

QString Show(const QRect &r)
{
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private:
    // Both images are filled in initTestCase and just read afterwards, so the tests that use them
    // do not depend on each other's order.
    QImage instructions;
    QImage templ;

    static void AddPictureRows()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<int>("fileSize");
        // The image size is the padded row times the height, and the file adds 54 header bytes:
        // 550 pixels take 1650 bytes, padded to 1652, and 1652 * 825 = 1362900.
        QTest::newRow("template") << QStringLiteral(":/template.bmp") << 550 << 825 << 1362900
                                  << 1362954;
        QTest::newRow("instructions")
            << QStringLiteral(":/instructions.bmp") << 497 << 612 << 913104 << 913158;
    }

private slots:
    void cleanup() { CheckNothingLeftBehind(); }
    void initTestCase()
    {
        instructions = ResourcePicture(QStringLiteral(":/instructions.bmp"));
        templ = ResourcePicture(QStringLiteral(":/template.bmp"));
        QCOMPARE(instructions.size(), kInstructionsSize);
        QCOMPARE(templ.size(), kTemplateSize);
    }

    void bmpHeader_data() { AddPictureRows(); }
    void bmpHeader()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, imageSize);
        QFETCH(int, fileSize);
        const QByteArray file = ResourceBytes(path);
        // Must come before the field reads, which do not check bounds; a missing resource stops
        // here with size 0.
        QCOMPARE(file.size(), fileSize);

        QCOMPARE(file.left(2), QByteArray("BM"));
        QCOMPARE(U32(file, 2), quint32(fileSize));
        QCOMPARE(U16(file, 6), quint16(0));
        QCOMPARE(U16(file, 8), quint16(0));
        // The pixels start straight after the 14-byte file header and the 40-byte info header,
        // with no palette between them.
        QCOMPARE(U32(file, 10), 54u);
        QCOMPARE(U32(file, 14), 40u);
        QCOMPARE(I32(file, 18), width);
        QCOMPARE(I32(file, 22), height); // positive: bottom row first
        QCOMPARE(U16(file, 26), quint16(1));
        QCOMPARE(U16(file, 28), quint16(24));
        // Zero means uncompressed, which the row arithmetic below relies on.
        QCOMPARE(U32(file, 30), 0u);
        QCOMPARE(U32(file, 34), quint32(imageSize));
        QCOMPARE(I32(file, 38), 0);
        QCOMPARE(I32(file, 42), 0);
        QCOMPARE(U32(file, 46), 0u);
        QCOMPARE(U32(file, 50), 0u);

        // Rounds up to a multiple of four: 497 pixels take 1491 bytes, giving 1494 / 4 * 4 = 1492
        // and one padding byte, while 550 pixels get two.
        const int rowSize = (3 * width + 3) / 4 * 4;
        QCOMPARE(rowSize * height, imageSize);
        QVERIFY(rowSize > 3 * width); // both widths need padding, so the loop below checks bytes
        // Visits just the bytes between the last pixel of a row and the start of the next. For
        // stored row 0 of the instructions that is byte 54 + 1491 = 1545 alone. The size checks
        // above keep the index inside the file.
        for (int row = 0; row < height; ++row)
            for (int at = 54 + row * rowSize + 3 * width; at < 54 + (row + 1) * rowSize; ++at)
                if (file.at(at) != 0)
                    QFAIL(qPrintable(QStringLiteral("padding byte %1 of stored row %2 is not zero")
                                         .arg(at)
                                         .arg(row)));
    }

    // The game decodes with its own reader; it must see what every other reader sees.
    void bmpDecodersAgree_data() { AddPictureRows(); }
    void bmpDecodersAgree()
    {
        QFETCH(QString, path);
        QFETCH(int, width);
        QFETCH(int, height);
        const QByteArray file = ResourceBytes(path);
        const QImage ours = DecodeBmp24(file);
        QCOMPARE(ours.size(), QSize(width, height));
        // QImage comparison also takes the format into account, so both sides are brought to RGB32
        // first.
        QCOMPARE(ours.convertToFormat(QImage::Format_RGB32), ResourcePicture(path));
    }

    // Regions of the instructions picture that must be a single colour: the squares, the
    // outline, the places where the game shows its own controls and the space between bands.
    void uniformRegions_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRgb>("colour");
        for (const Square &square : kSquares)
            QTest::addRow("square %s", square.name) << SquareArea(square) << square.colour;
        // Black between and beside the squares; the rows just above and below them fall in
        // the blank rows between bands.
        const int right = kInstructionsSize.width() - 1;
        int left = kColourPrompt.right() + 1;
        for (const Square &square : kSquares) {
            QTest::addRow("colour row x %d-%d", left, square.left - 1)
                << QRect(QPoint(left, kSquareTop), QPoint(square.left - 1, kColourBand.bottom()))
                << kBlack;
            left = square.left + kSquareSide;
        }
        QTest::addRow("colour row x %d-%d", left, right)
            << QRect(QPoint(left, kSquareTop), QPoint(right, kColourBand.bottom())) << kBlack;

        const int displayTop = kDisplayBand.top(), displayBottom = kDisplayBand.bottom();
        QTest::newRow("outline left") << kOutlineLeft << kGrey;
        QTest::newRow("outline right") << kOutlineRight << kGrey;
        QTest::newRow("outline bottom") << kOutlineBottom << kGrey;
        QTest::newRow("outline corner left")
            << QRect(kOutlineLeft.left(), kOutlineBottom.top(), 1, 1) << kBlack;
        QTest::newRow("outline corner right")
            << QRect(kOutlineRight.left(), kOutlineBottom.top(), 1, 1) << kBlack;
        QTest::newRow("colour display inside") << kOutlineInside << kBlack;
        QTest::newRow("size label gap") << kSizeLabelGap << kBlack;
        // The black columns between the display row's texts, gap and outline.
        const std::pair<int, int> between[] = {
            {kSizeText.right(), kSizeLabelGap.left()},
            {kSizeLabelGap.right(), kColourText.left()},
            {kColourText.right(), kOutlineLeft.left()},
        };
        for (const auto &[before, after] : between) {
            QTest::addRow("display row x %d-%d", before + 1, after - 1)
                << QRect(QPoint(before + 1, displayTop), QPoint(after - 1, displayBottom))
                << kBlack;
        }
        QTest::newRow("display row right of box")
            << QRect(QPoint(kOutlineRight.right() + 1, displayTop), QPoint(right, displayBottom))
            << kBlack;
        QTest::newRow("display row under box")
            << QRect(QPoint(kOutlineLeft.left(), kOutlineBottom.bottom() + 1),
                     QPoint(kOutlineRight.right(), displayBottom))
            << kBlack;

        for (size_t i = 0; i < std::size(kBands); ++i) {
            const int from = kBands[i].bottom() + 1;
            const int to = i + 1 < std::size(kBands) ? kBands[i + 1].top() - 1
                                                     : kInstructionsSize.height() - 1;
            QTest::addRow("blank rows %d-%d", from, to)
                << QRect(QPoint(0, from), QPoint(right, to)) << kBlack;
        }
    }
    void uniformRegions()
    {
        QFETCH(QRect, area);
        QFETCH(QRgb, colour);
        const QString other = FindOther(instructions, area, colour);
        QVERIFY2(other.isEmpty(), qPrintable(other));
    }

    // Each number's ink lies in its own columns and the glyph rows, under the size target
    // that picks it; everything else in its share of the size row stays black.
    void sizeNumbers_data()
    {
        QTest::addColumn<QRect>("glyphs");
        QTest::addColumn<QRect>("cell");
        for (size_t i = 0; i < std::size(kSizeNumbers); ++i)
            QTest::addRow("%d", kSizeNumbers[i].size) << GlyphArea(kSizeNumbers[i]) << SizeCell(i);
    }
    void sizeNumbers()
    {
        QFETCH(QRect, glyphs);
        QFETCH(QRect, cell);
        int ink = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb pixel = instructions.pixel(x, y);
                if (pixel == kBlack)
                    continue;
                QVERIFY2(glyphs.contains(x, y), qPrintable(Describe(QPoint(x, y), pixel)));
                QVERIFY2(pixel == kRed, qPrintable(Describe(QPoint(x, y), pixel)));
                ++ink;
            }
        }
        QVERIFY(ink > 0);
    }

    // The controls of the design that stand over the instructions picture, each over what the
    // picture shows for it: it lies inside `within` and covers all of `covered`.
    void designOverPicture_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("within");
        QTest::addColumn<QRect>("covered");

        // A swatch lies inside its square and leaves at most a one-pixel edge of it uncovered.
        const char *const swatches[] = {"画板3", "画板4", "画板6", "画板5", "画板8", "画板7"};
        static_assert(std::size(swatches) == std::size(kSquares));
        for (size_t i = 0; i < std::size(kSquares); ++i) {
            const QRect square = SquareArea(kSquares[i]);
            QTest::addRow("%s over the %s square", swatches[i], kSquares[i].name)
                << QString::fromUtf8(swatches[i]) << square << square.adjusted(1, 1, -1, -1);
        }

        // A size target spans its number's printed columns, give or take a pixel at either
        // end, covers the glyph rows and all of the ink that the picture shows for the number,
        // and stays in the blank rows around the size row.
        const char *const targets[] = {"透明标签1", "透明标签2", "透明标签3",
                                       "透明标签4", "透明标签5", "透明标签6"};
        static_assert(std::size(targets) == std::size(kSizeNumbers));
        const QImage picture = ResourcePicture(QStringLiteral(":/instructions.bmp"));
        for (size_t i = 0; i < std::size(kSizeNumbers); ++i) {
            const QRect printed = GlyphArea(kSizeNumbers[i]);
            const QRect within(QPoint(printed.left() - 1, kHowToBand.bottom() + 1),
                               QPoint(printed.right() + 1, kColourBand.top() - 1));
            const QRect covered = printed.adjusted(1, 0, -1, 0) | InkBox(picture, printed, kRed);
            QTest::addRow("%s over %d", targets[i], kSizeNumbers[i].size)
                << QString::fromUtf8(targets[i]) << within << covered;
        }

        // The colour display fills what the grey outline encloses, and lies on none of it.
        QTest::newRow("画板2 inside the grey outline")
            << QStringLiteral("画板2") << kOutlineInside << kOutlineInside;
    }
    void designOverPicture()
    {
        QFETCH(QString, control);
        QFETCH(QRect, within);
        QFETCH(QRect, covered);

        const MainWindow window;
        QWidget *picture = window.画板10.Widget();
        QWidget *widget = window.Widget()->findChild<QWidget *>(control);
        QVERIFY2(widget, qPrintable(control));
        QCOMPARE(widget->parentWidget(), picture->parentWidget());
        const QRect placed = widget->geometry().translated(-picture->pos());
        QVERIFY2(
            within.contains(placed),
            qPrintable(
                QStringLiteral("%1 at %2 leaves %3").arg(control, Show(placed), Show(within))));
        QVERIFY2(placed.contains(covered),
                 qPrintable(QStringLiteral("%1 at %2 does not cover %3")
                                .arg(control, Show(placed), Show(covered))));
    }

    void textInk_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("title") << kTitleBand << kRed;
        QTest::newRow("introduction") << kIntroBand << kRed;
        QTest::newRow("how to play") << kHowToBand << kRed;
        QTest::newRow("keys R and S") << kHowToBand << kWhite;
        QTest::newRow("size prompt") << kSizePrompt << kRed;
        QTest::newRow("colour prompt") << kColourPrompt << kRed;
        QTest::newRow("current size text") << kSizeText << kRed;
        QTest::newRow("current colour text") << kColourText << kRed;
    }
    void textInk()
    {
        QFETCH(QRect, area);
        QFETCH(QRgb, colour);
        QVERIFY(Count(instructions, area, colour) > 0);
    }

    // Text is drawn without antialiasing, so no in-between shades exist anywhere; white ink
    // other than the white square belongs only to the two keys in the how-to-play band.
    void everyPixelHasAnAllowedColour()
    {
        for (int y = 0; y < instructions.height(); ++y) {
            for (int x = 0; x < instructions.width(); ++x) {
                const QPoint p(x, y);
                const QRgb pixel = instructions.pixel(p);
                bool allowed = pixel == kBlack || pixel == kRed;
                for (const Square &square : kSquares)
                    if (SquareArea(square).contains(p))
                        allowed = pixel == square.colour;
                if (kOutlineLeft.contains(p) || kOutlineRight.contains(p) ||
                    kOutlineBottom.contains(p))
                    allowed = pixel == kGrey;
                if (kHowToBand.contains(p))
                    allowed = allowed || pixel == kWhite;
                if (!allowed)
                    QFAIL(qPrintable(Describe(p, pixel)));
            }
        }
    }

    void templateSeam()
    {
        for (int y = kSeam.top; y <= kSeam.bottom; ++y) {
            for (int x = 0; x < templ.width(); ++x) {
                const QRgb pixel = templ.pixel(x, y);
                QVERIFY2(qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64,
                         qPrintable(Describe(QPoint(x, y), pixel)));
            }
        }
        // The photographs reach right up to the seam on both sides.
        for (int y : {kSeam.top - 1, kSeam.bottom + 1}) {
            bool bright = false;
            for (int x = 0; x < templ.width() && !bright; ++x) {
                const QRgb pixel = templ.pixel(x, y);
                bright = qRed(pixel) >= 64 || qGreen(pixel) >= 64 || qBlue(pixel) >= 64;
            }
            QVERIFY2(bright, qPrintable(QStringLiteral("row %1 is as dark as the seam").arg(y)));
        }
    }

    void templatePanelsArePhotographs_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        for (size_t i = 0; i < std::size(kPanels); ++i)
            QTest::addRow("panel %d", int(i + 1)) << kPanels[i].top << kPanels[i].bottom;
    }
    void templatePanelsArePhotographs()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        // A photograph has thousands of colours; a flat fill, a gradient or a missing picture
        // has few. Both halves are checked so a photo that fails to fill its panel shows up.
        const int middle = (top + bottom) / 2;
        for (const auto &[from, to] : {std::pair{top, middle}, std::pair{middle + 1, bottom}}) {
            QSet<QRgb> colours;
            for (int y = from; y <= to; ++y)
                for (int x = 0; x < templ.width(); ++x)
                    colours.insert(templ.pixel(x, y));
            QVERIFY2(colours.size() > 1000,
                     qPrintable(QStringLiteral("rows %1-%2 have only %3 colours")
                                    .arg(from)
                                    .arg(to)
                                    .arg(colours.size())));
        }
    }

    void iconReadsAllSizes()
    {
        QImageReader reader(QStringLiteral(":/icon.ico"));
        QCOMPARE(reader.format(), QByteArray("ico"));
        QCOMPARE(reader.imageCount(), 3);
        std::vector<int> sizes;
        for (int i = 0; i < 3; ++i) {
            // A new reader for each image, so that the jump does not depend on what was read
            // before.
            QImageReader one(QStringLiteral(":/icon.ico"));
            QVERIFY(one.jumpToImage(i));
            const QImage image = one.read();
            QVERIFY2(!image.isNull(), qPrintable(one.errorString()));
            QCOMPARE(image.width(), image.height());
            sizes.push_back(image.width());
            // The mask must make the corners around the design see-through, but not all of it.
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            int clear = 0, opaque = 0;
            // Alpha of exactly 0 counts as clear; anything else, even half transparent, counts as
            // opaque.
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x)
                    (qAlpha(argb.pixel(x, y)) == 0 ? clear : opaque)++;
            QVERIFY(clear > 0);
            QVERIFY(opaque > argb.width() * argb.height() / 2);
        }
        // Sorted because the order of the images does not matter to this test; iconRawImage checks
        // the order in the directory.
        std::sort(sizes.begin(), sizes.end());
        QCOMPARE(sizes, (std::vector<int>{16, 32, 48}));

        const QList<QSize> available = QIcon(QStringLiteral(":/icon.ico")).availableSizes();
        // QIcon may offer further sizes; these three have to be among them.
        for (int size : {16, 32, 48})
            QVERIFY(available.contains(QSize(size, size)));
    }

    void iconRawImage_data()
    {
        // The position in the icon's directory, so these rows also pin the order 16, 32, 48.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::newRow("16 px") << 0 << 16;
        QTest::newRow("32 px") << 1 << 32;
        QTest::newRow("48 px") << 2 << 48;
    }
    void iconRawImage()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        const QByteArray file = ResourceBytes(QStringLiteral(":/icon.ico"));
        // A 6-byte header and three 16-byte entries, 54 bytes in all, must be there before the
        // directory is read.
        QVERIFY(file.size() >= 6 + 3 * 16);
        QCOMPARE(U16(file, 0), quint16(0));
        QCOMPARE(U16(file, 2), quint16(1)); // an icon, not a cursor
        QCOMPARE(U16(file, 4), quint16(3));

        // The third entry, index 2, starts at 6 + 32 = 38.
        const qsizetype entry = 6 + 16 * index;
        // Width and height are single bytes here; the cast keeps both sides unsigned.
        QCOMPARE(uchar(file.at(entry)), uchar(size));
        QCOMPARE(uchar(file.at(entry + 1)), uchar(size));
        QCOMPARE(uchar(file.at(entry + 2)), uchar(16));
        QCOMPARE(uchar(file.at(entry + 3)), uchar(0));
        QCOMPARE(U16(file, entry + 4), quint16(1));
        QCOMPARE(U16(file, entry + 6), quint16(4));
        const quint32 bytes = U32(file, entry + 8);
        const quint32 offset = U32(file, entry + 12);
        QVERIFY(offset >= 6 + 3 * 16);
        // Widened before adding, so that on a 64-bit build two large 32-bit values cannot wrap
        // round and pass.
        QVERIFY(qsizetype(offset) + qsizetype(bytes) <= file.size());

        // Rows are padded to whole 32-bit words. At 4 bits per pixel, 48 pixels are 192 bits or 24
        // bytes; the 1-bit mask row below takes 48 bits, padded to 8 bytes.
        const int xorRow = (size * 4 + 31) / 32 * 4;
        const int andRow = (size + 31) / 32 * 4;
        // Header, 16 palette entries of four bytes, then both bitmaps: for 16 pixels 40 + 64 + (8
        // + 4) * 16 = 296. With the range check above, this also keeps the header and palette
        // reads below inside the file.
        QCOMPARE(bytes, quint32(40 + 16 * 4 + (xorRow + andRow) * size));
        QCOMPARE(U32(file, offset), 40u);
        QCOMPARE(I32(file, offset + 4), size);
        QCOMPARE(I32(file, offset + 8), 2 * size); // colour rows plus mask rows
        QCOMPARE(U16(file, offset + 12), quint16(1));
        QCOMPARE(U16(file, offset + 14), quint16(4));
        QCOMPARE(U32(file, offset + 16), 0u);
        // Zero stands for the full palette of the bit depth, which is 16 colours at 4 bits, so
        // both values mean the same.
        const quint32 coloursUsed = U32(file, offset + 32);
        QVERIFY(coloursUsed == 0 || coloursUsed == 16);

        // Written as 0xRRGGBB. The position counts as well, because the pixels refer to colours by
        // index.
        const quint32 standard[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        for (int i = 0; i < 16; ++i) {
            // Stored as blue, green, red, zero.
            const quint32 quad = U32(file, offset + 40 + 4 * i);
            QCOMPARE(quad >> 24, 0u);
            // Blue comes first in the file, so a little-endian read puts red on top: the bytes 00
            // 00 80 00 become 0x800000, the form used in the table.
            QCOMPARE(quad, standard[i]);
        }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
