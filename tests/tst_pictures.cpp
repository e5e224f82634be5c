// Checks the pictures and the icon exactly as the program embeds them. The game finds its
// controls by position in instructions.bmp and reads colours back from it, so the layout is
// checked pixel by pixel; the files are read with Qt's own decoders, not the game's.

#include "app/bmp.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSet>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Checks the embedded template, instructions picture and icon against fixed byte fields,
// rectangles and colours. Two kinds of test sit side by side: the format tests fetch the raw
// resource bytes again for each data row and read fields at known offsets, while the pixel tests
// share two images that initTestCase decodes once. The layout constants feed the _data functions,
// which turn them into one row per region, so moving something in a picture means changing its
// constant and the rows derived from it. The small pixel helpers return a message or a count, and
// the test slots decide whether that is a failure.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFF808080;

struct Square
{
    const char *name;
    int left;
    QRgb colour;
};
// The squares share one top row and one side length, so they cover rows 532 to 559 and differ just
// in left edge and colour.
constexpr int kSquareTop = 532;
constexpr int kSquareSide = 28;
// Keep these in order from left to right: uniformRegions_data derives the black gaps from
// neighbouring entries, and a wrong order would give an inverted rectangle, which FindOther passes
// without looking at a pixel.
const Square kSquares[] = {
    {"white", 194, 0xFFFFFFFF}, {"cyan", 245, 0xFF00FFFF},  {"yellow", 297, 0xFFFFFF00},
    {"red", 349, 0xFFFF0000},   {"green", 401, 0xFF00CC00}, {"magenta", 453, 0xFFFF00FF},
};

// Both ends are inclusive pixel columns.
struct Span
{
    int left, right;
};
// Entry i belongs to size 20 + 2 * i, and sizeNumbers_data takes each cell's limits from the
// entries beside it, so the order matters here too.
const Span kSizeSpans[] = {{192, 223}, {243, 275}, {296, 327}, {348, 379}, {400, 430}, {451, 482}};

// Text bands, full width.
const QRect kTitleBand(0, 0, 497, 65);
// QRect takes a height, not a last row: 91 + 202 - 1 makes 292 the last row of this band, and the
// blank rows listed in uniformRegions_data resume at 293.
const QRect kIntroBand(0, 91, 497, 202);
const QRect kHowToBand(0, 318, 497, 132);
const QRect kSizeBand(0, 475, 497, 27);
const QRect kColourBand(0, 532, 497, 28);
const QRect kDisplayBand(0, 581, 497, 30);

// The grey outline of the current-colour display.
const QRect kOutlineLeft(370, 581, 1, 27);
const QRect kOutlineRight(398, 581, 1, 27);
// Starts one pixel in from either side, so the corners (370,608) and (398,608) belong to no
// outline piece and are expected to be black.
const QRect kOutlineBottom(371, 608, 27, 1);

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
    void initTestCase()
    {
        instructions = ResourcePicture(QStringLiteral(":/instructions.bmp"));
        templ = ResourcePicture(QStringLiteral(":/template.bmp"));
        // A picture that failed to decode has size 0x0 and fails here; Qt Test then runs none of
        // the test functions, so no pixel test reads a null image.
        QCOMPARE(instructions.size(), QSize(497, 612));
        QCOMPARE(templ.size(), QSize(550, 825));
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
    // outline, the places where the game draws its own widgets and the space between bands.
    void uniformRegions_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRgb>("colour");
        for (const Square &square : kSquares)
            QTest::addRow("square %s", square.name)
                << QRect(square.left, kSquareTop, kSquareSide, kSquareSide) << square.colour;
        // Black between and beside the squares; the rows just above and below them fall in
        // the blank rows between bands.
        int left = 174;
        // Each pass adds the gap before a square and then moves past it: the first gap is 174 to
        // 193, the next starts at 194 + 28 = 222 and ends at 244. The row after the loop covers
        // what is left, from 481 to the edge.
        for (const Square &square : kSquares) {
            QTest::addRow("colour row x %d-%d", left, square.left - 1)
                << QRect(QPoint(left, kSquareTop), QPoint(square.left - 1, 559)) << kBlack;
            left = square.left + kSquareSide;
        }
        QTest::addRow("colour row x %d-496", left)
            << QRect(QPoint(left, kSquareTop), QPoint(496, 559)) << kBlack;

        QTest::newRow("outline left") << kOutlineLeft << kGrey;
        QTest::newRow("outline right") << kOutlineRight << kGrey;
        QTest::newRow("outline bottom") << kOutlineBottom << kGrey;
        QTest::newRow("outline corner left") << QRect(370, 608, 1, 1) << kBlack;
        QTest::newRow("outline corner right") << QRect(398, 608, 1, 1) << kBlack;
        QTest::newRow("colour display inside") << QRect(371, 581, 27, 27) << kBlack;
        // Together with the outline and the two text areas in textInk_data, the rows from here on
        // cover the display band across its full width: text to 245, gaps from 246 to 281, text
        // from 282 to 362, then black up to the outline at 370.
        QTest::newRow("size label gap") << QRect(QPoint(247, 581), QPoint(278, 610)) << kBlack;
        QTest::newRow("display row x 246") << QRect(246, 581, 1, 30) << kBlack;
        QTest::newRow("display row x 279-281")
            << QRect(QPoint(279, 581), QPoint(281, 610)) << kBlack;
        QTest::newRow("display row x 363-369")
            << QRect(QPoint(363, 581), QPoint(369, 610)) << kBlack;
        QTest::newRow("display row right of box")
            << QRect(QPoint(399, 581), QPoint(496, 610)) << kBlack;
        QTest::newRow("display row under box")
            << QRect(QPoint(370, 609), QPoint(398, 610)) << kBlack;

        // First and last row, both inclusive. These fill exactly the rows the text bands leave
        // free, so ink that spills out of a band is caught here.
        const int bandEdges[][2] = {{65, 90},   {293, 317}, {450, 474},
                                    {502, 531}, {560, 580}, {611, 611}};
        for (const auto &rows : bandEdges)
            QTest::addRow("blank rows %d-%d", rows[0], rows[1])
                << QRect(QPoint(0, rows[0]), QPoint(496, rows[1])) << kBlack;
    }
    void uniformRegions()
    {
        QFETCH(QRect, area);
        QFETCH(QRgb, colour);
        const QString other = FindOther(instructions, area, colour);
        QVERIFY2(other.isEmpty(), qPrintable(other));
    }

    // Each size number is clicked by its x range, so all of its ink must lie in that range
    // and in rows 477-497; everything else in its share of the row stays black.
    void sizeNumbers_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("cellLeft");
        QTest::addColumn<int>("cellRight");
        const int count = int(std::size(kSizeSpans));
        for (int i = 0; i < count; ++i) {
            // A cell reaches from the end of the previous number to the start of the next, so
            // stray ink in a gap is seen from both sides. For 22 the cell is 224 to 295 around its
            // own span of 243 to 275. The outermost cells stop at the prompt's edge, 174, and at
            // the picture's last column, 496.
            const int cellLeft = i == 0 ? 174 : kSizeSpans[i - 1].right + 1;
            const int cellRight = i == count - 1 ? 496 : kSizeSpans[i + 1].left - 1;
            QTest::addRow("%d", 20 + 2 * i)
                << kSizeSpans[i].left << kSizeSpans[i].right << cellLeft << cellRight;
        }
    }
    void sizeNumbers()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, cellLeft);
        QFETCH(int, cellRight);
        const QRect glyphs(QPoint(left, 477), QPoint(right, 497));
        int ink = 0;
        // Walks the whole band rather than the glyph rows alone, so ink in rows 475, 476 or 498 to
        // 501 fails as well.
        for (int y = kSizeBand.top(); y <= kSizeBand.bottom(); ++y) {
            for (int x = cellLeft; x <= cellRight; ++x) {
                const QRgb pixel = instructions.pixel(x, y);
                if (pixel == kBlack)
                    continue;
                QVERIFY2(glyphs.contains(x, y), qPrintable(Describe(QPoint(x, y), pixel)));
                QVERIFY2(pixel == kRed, qPrintable(Describe(QPoint(x, y), pixel)));
                ++ink;
            }
        }
        // Without this a cell with no number in it would pass, since black pixels are skipped.
        QVERIFY(ink > 0);
    }

    void textInk_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("title") << kTitleBand << kRed;
        QTest::newRow("introduction") << kIntroBand << kRed;
        QTest::newRow("how to play") << kHowToBand << kRed;
        // The same band is listed twice because it must hold both colours; one row could not show
        // that the white keys are present.
        QTest::newRow("keys R and S") << kHowToBand << kWhite;
        QTest::newRow("size prompt") << QRect(0, 475, 174, 27) << kRed;
        QTest::newRow("colour prompt") << QRect(0, 532, 174, 28) << kRed;
        QTest::newRow("current size text") << QRect(0, 581, 246, 30) << kRed;
        QTest::newRow("current colour text") << QRect(QPoint(282, 581), QPoint(362, 610)) << kRed;
    }
    void textInk()
    {
        QFETCH(QRect, area);
        QFETCH(QRgb, colour);
        // Asks just for presence. That no other colour slips in is left to
        // everyPixelHasAnAllowedColour.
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
                // The default rule for a pixel; the region rules below either replace it or widen
                // it.
                bool allowed = pixel == kBlack || pixel == kRed;
                // Inside a square the verdict is assigned, not combined, so a black or red pixel
                // in the cyan square fails although it would pass elsewhere.
                for (const Square &square : kSquares)
                    if (QRect(square.left, kSquareTop, kSquareSide, kSquareSide).contains(p))
                        allowed = pixel == square.colour;
                if (kOutlineLeft.contains(p) || kOutlineRight.contains(p) ||
                    kOutlineBottom.contains(p))
                    allowed = pixel == kGrey;
                // Here the rule is widened instead: black and red stay allowed and white joins
                // them.
                if (kHowToBand.contains(p))
                    allowed = allowed || pixel == kWhite;
                if (!allowed)
                    QFAIL(qPrintable(Describe(p, pixel)));
            }
        }
    }

    void templateSeam()
    {
        // The seam is the two rows between panel 1, which ends at 273, and panel 2, which starts
        // at 276. Dark means all three channels below 64, so exact black is not required.
        for (int y = 274; y <= 275; ++y) {
            for (int x = 0; x < templ.width(); ++x) {
                const QRgb pixel = templ.pixel(x, y);
                QVERIFY2(qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64,
                         qPrintable(Describe(QPoint(x, y), pixel)));
            }
        }
        // The photographs reach right up to the seam on both sides.
        for (int y : {273, 276}) {
            // The opposite of the seam test: one pixel with a channel of 64 or more is enough, and
            // the loop stops at the first.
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
        QTest::newRow("panel 1") << 0 << 273;
        QTest::newRow("panel 2") << 276 << 549;
        QTest::newRow("panel 3") << 550 << 824;
    }
    void templatePanelsArePhotographs()
    {
        QFETCH(int, top);
        QFETCH(int, bottom);
        // A photograph has thousands of colours; a flat fill, a gradient or a missing picture
        // has few. Both halves are checked so a photo that fails to fill its panel shows up.
        const int middle = (top + bottom) / 2;
        // Panel 1 splits at (0 + 273) / 2 = 136 into rows 0-136 and 137-273, so no row is counted
        // in both halves or left out.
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
