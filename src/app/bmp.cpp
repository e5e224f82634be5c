#include "bmp.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int kHeaderSize = 14 + 40;

int RowSize(int width)
{
    return (width * 3 + 3) & ~3;
}

void Put16(char *at, quint16 value)
{
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void Put32(char *at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

quint32 Get32(const uchar *at)
{
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24;
}

quint16 Get16(const uchar *at)
{
    return quint16(at[0] | at[1] << 8);
}

} // namespace

QByteArray EncodeBmp24(const QImage &image)
{
    const QImage rgb =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
            ? image
            : image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const int rowSize = RowSize(width);
    const quint32 dataSize = quint32(rowSize) * quint32(height);

    // Every byte is written below, so the buffer is not cleared first.
    QByteArray file(kHeaderSize + qsizetype(dataSize), Qt::Uninitialized);
    char *out = file.data();
    std::memset(out, 0, kHeaderSize);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out + 2, kHeaderSize + dataSize);
    Put32(out + 10, kHeaderSize);
    Put32(out + 14, 40);
    Put32(out + 18, quint32(width));
    Put32(out + 22, quint32(height));
    Put16(out + 26, 1);
    Put16(out + 28, 24);
    Put32(out + 34, dataSize);

    for (int y = 0; y < height; ++y) {
        const QRgb *source = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        char *row = out + kHeaderSize + qsizetype(height - 1 - y) * rowSize;
        // 0xAARRGGBB written little-endian is the bytes B, G, R, A: each pixel goes as four bytes
        // whose last one the next pixel overwrites, several times faster than byte by byte. The
        // last pixel of a row must not spill into the padding, so it goes byte by byte.
        for (int x = 0; x + 1 < width; ++x)
            qToLittleEndian<quint32>(source[x], row + 3 * x);
        const QRgb last = source[width - 1];
        row[3 * (width - 1)] = char(qBlue(last));
        row[3 * (width - 1) + 1] = char(qGreen(last));
        row[3 * (width - 1) + 2] = char(qRed(last));
        std::memset(row + 3 * width, 0, size_t(rowSize - 3 * width));
    }
    return file;
}

QImage DecodeBmp24(QByteArrayView file)
{
    const auto *in = reinterpret_cast<const uchar *>(file.data());
    if (file.size() < kHeaderSize || in[0] != 'B' || in[1] != 'M' || Get32(in + 14) != 40 ||
        Get16(in + 26) != 1 || Get16(in + 28) != 24 || Get32(in + 30) != 0)
        return QImage();
    const quint32 offset = Get32(in + 10);
    const qint32 width = qint32(Get32(in + 18));
    const qint32 height = qint32(Get32(in + 22));
    if (width <= 0 || height <= 0 || width > 0x4000 || height > 0x4000)
        return QImage();
    const int rowSize = RowSize(width);
    if (offset < kHeaderSize || qsizetype(offset) + qsizetype(rowSize) * height > file.size())
        return QImage();

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const uchar *row = in + offset + qsizetype(height - 1 - y) * rowSize;
        QRgb *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The bytes B, G, R and the next pixel's B read as one little-endian word are 0x..RRGGBB,
        // so a pixel is one load and a mask. The last pixel of a row may end the file, so it is
        // read byte by byte.
        for (int x = 0; x + 1 < width; ++x) {
            const quint32 bgr = qFromLittleEndian<quint32>(row + 3 * x);
            target[x] = 0xFF000000u | (bgr & 0x00FFFFFFu);
        }
        const uchar *last = row + 3 * (width - 1);
        target[width - 1] = qRgb(last[2], last[1], last[0]);
    }
    return image;
}
