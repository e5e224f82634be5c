// The program's own BMP coder, the one behind TakePicture and the boards' pictures, held against
// Qt's reader and writer: every other test reads pictures with Qt's reader alone, so this is
// where a fault of the program's coder shows.

#include "app/bmp.h"
#include "support/left_behind.h"

#include <QBuffer>
#include <QtTest>

namespace {

// Every channel of every pixel differs from its neighbours', so a swapped channel, a row out of
// place or a pixel shifted by one cannot go unseen.
QImage Pattern(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgba((x * 37 + y * 11) & 0xFF, (x * 13 + y * 71 + 5) & 0xFF,
                                 (x * 91 + y * 29 + 200) & 0xFF, (x * 7 + y * 3) & 0xFF));
    return image.convertToFormat(format);
}

// What a 24-bit file can hold of the picture: its colours, opaque.
QImage Opaque(const QImage &image)
{
    QImage opaque(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, image.pixel(x, y) | 0xFF000000u);
    return opaque;
}

} // namespace

class TestBmp : public QObject
{
    Q_OBJECT

private slots:
    void coderAgreesWithQt_data();
    void coderAgreesWithQt();
    void cleanup() { CheckNothingLeftBehind(); }
};

void TestBmp::coderAgreesWithQt_data()
{
    QTest::addColumn<QImage>("image");
    // Rows of 3, 6, 9 and 12 bytes need 1, 2, 3 and no bytes of padding.
    QTest::newRow("1 x 1") << Pattern({1, 1}, QImage::Format_RGB32);
    QTest::newRow("2 x 3") << Pattern({2, 3}, QImage::Format_RGB32);
    QTest::newRow("3 x 2") << Pattern({3, 2}, QImage::Format_RGB32);
    QTest::newRow("4 x 4") << Pattern({4, 4}, QImage::Format_RGB32);
    QTest::newRow("5 x 7, with alpha") << Pattern({5, 7}, QImage::Format_ARGB32);
    QTest::newRow("7 x 5, 24-bit source") << Pattern({7, 5}, QImage::Format_RGB888);
    QTest::newRow("the template's size") << Pattern({550, 825}, QImage::Format_RGB32);
}

void TestBmp::coderAgreesWithQt()
{
    QFETCH(QImage, image);
    const QImage expected = Opaque(image);
    const int rowSize = (3 * image.width() + 3) / 4 * 4;

    const QByteArray ours = EncodeBmp24(image);
    QCOMPARE(ours.size(), 54 + rowSize * image.height());
    QCOMPARE(QImage::fromData(ours, "BMP").convertToFormat(QImage::Format_RGB32), expected);
    QCOMPARE(DecodeBmp24(ours), expected);

    // A file that Qt writes, in the same form, reads back the same with the program's decoder.
    QByteArray theirs;
    QBuffer buffer(&theirs);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(expected.save(&buffer, "BMP"));
    QCOMPARE(theirs.size(), ours.size());
    QCOMPARE(DecodeBmp24(theirs), expected);
}

QTEST_MAIN(TestBmp)
#include "tst_bmp.moc"
