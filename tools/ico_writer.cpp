/*
 * Turns square images into the bytes of one ICO file, with every number stored low byte first.
 * EncodeIcon encodes all the images before it writes the directory, because each entry states the
 * size and offset of data that comes later. A pixel that is neither fully transparent nor exactly
 * a palette colour ends the run through Fail.
 */
#include "ico_writer.h"

#include "fail.h"

#include <QString>

namespace {

void Append16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void Append32(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// One icon image as stored in an ICO file: an information header whose height counts both the
// colour rows and the mask rows, the palette, 4-bit colour rows and 1-bit transparency rows,
// each bottom row first and padded to 4 bytes.
QByteArray EncodeIconImage(const QImage &icon)
{
    const int s = icon.width();
    // Rows round up to whole 32-bit words: at 48 pixels the colours need 192 bits, 24 bytes, and
    // the mask 48 bits, padded from 6 bytes to 8.
    const int xorRow = (s * 4 + 31) / 32 * 4;
    const int andRow = (s + 31) / 32 * 4;
    QByteArray out;
    Append32(out, 40);
    Append32(out, quint32(s));
    Append32(out, quint32(2 * s));
    Append16(out, 1);
    Append16(out, 4);
    Append32(out, 0);
    Append32(out, quint32((xorRow + andRow) * s));
    Append32(out, 0);
    Append32(out, 0);
    Append32(out, 0);
    Append32(out, 0);
    for (QRgb colour : kIconPalette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }
    auto indexOf = [](QRgb pixel) {
        for (int i = 0; i < 16; ++i)
            if (kIconPalette[i] == pixel)
                return i;
        Fail(QStringLiteral("icon pixel %1 is not in the 16-colour palette").arg(pixel, 8, 16));
    };
    for (int y = s - 1; y >= 0; --y) {
        QByteArray row(xorRow, '\0');
        for (int x = 0; x < s; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // Transparent pixels take index 0, black, so that XOR drawing leaves the background
            // unchanged where the mask bit is set.
            const int index = qAlpha(pixel) == 0 ? 0 : indexOf(pixel);
            // The left pixel of each pair goes in the high four bits: indexes 9 and 12 make 0x9C.
            row[x / 2] = char(uchar(row[x / 2]) | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    for (int y = s - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < s; ++x)
            if (qAlpha(icon.pixel(x, y)) == 0)
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray EncodeIcon(const std::vector<QImage> &icons)
{
    std::vector<QByteArray> images;
    for (const QImage &icon : icons)
        images.push_back(EncodeIconImage(icon));
    QByteArray out;
    Append16(out, 0);
    Append16(out, 1);
    Append16(out, quint16(icons.size()));
    // The data starts after a 6-byte header and one 16-byte entry per image, at 54 for three. A
    // 16-pixel image takes 40 + 64 + 192 = 296 bytes, so the one after it would start at 350.
    quint32 offset = 6 + 16 * quint32(icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        out.append(char(icons[i].width()));
        out.append(char(icons[i].height()));
        out.append(char(16));
        out.append('\0');
        Append16(out, 1);
        Append16(out, 4);
        Append32(out, quint32(images[i].size()));
        Append32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        out.append(image);
    return out;
}
