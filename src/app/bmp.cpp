#include "bmp.h"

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

    QByteArray file(kHeaderSize + qsizetype(dataSize), '\0');
    char *out = file.data();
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
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = source[x];
            row[3 * x] = char(qBlue(pixel));
            row[3 * x + 1] = char(qGreen(pixel));
            row[3 * x + 2] = char(qRed(pixel));
        }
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
        for (int x = 0; x < width; ++x)
            target[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
    return image;
}
