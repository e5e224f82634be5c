#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

// The one picture form the program uses: a 24-bit, uncompressed, bottom-up BMP file with the
// 14-byte file header, the 40-byte information header, no colour table and resolution fields zero.
QByteArray EncodeBmp24(const QImage &image);

// Decodes a file of that form into an RGB32 image; anything else gives a null image.
QImage DecodeBmp24(QByteArrayView file);
