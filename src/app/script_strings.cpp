/*
 * Converts text between Qt's UTF-16 and the interpreter's zero-terminated byte strings.
 * ScriptString encodes each 16-bit unit by itself, and UnicodeFromScript decodes sequences of one
 * to four bytes, resuming one byte later after a malformed one.
 */
#include "script_strings.h"

#include <cstring>

QByteArray ScriptString(QStringView unicode)
{
    // No unit needs more than three bytes, so the writes stay inside the buffer and truncate drops
    // the unused tail. U+4E2D, for example, becomes E4 B8 AD.
    QByteArray bytes(unicode.size() * 3, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : unicode) {
        const char16_t unit = c.unicode();
        if (unit != 0 && unit < 0x80) {
            *out++ = char(unit);
        } else if (unit < 0x800) {
            *out++ = char(0xC0 | unit >> 6);
            *out++ = char(0x80 | (unit & 0x3F));
        } else {
            *out++ = char(0xE0 | unit >> 12);
            *out++ = char(0x80 | (unit >> 6 & 0x3F));
            *out++ = char(0x80 | (unit & 0x3F));
        }
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

QString UnicodeFromScript(const char *string)
{
    const auto *in = reinterpret_cast<const unsigned char *>(string);
    QString unicode;
    unicode.reserve(qsizetype(std::strlen(string)));
    // The terminating zero is no continuation byte and && stops at it, so a sequence cut short is
    // not read past the end.
    const auto continuation = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    while (*in) {
        const unsigned char lead = *in;
        char32_t code = 0xFFFD;
        int length = 1;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0 && continuation(in[1])) {
            code = char32_t(lead & 0x1F) << 6 | (in[1] & 0x3F);
            length = 2;
        } else if ((lead & 0xF0) == 0xE0 && continuation(in[1]) && continuation(in[2])) {
            code = char32_t(lead & 0x0F) << 12 | char32_t(in[1] & 0x3F) << 6 | (in[2] & 0x3F);
            length = 3;
        } else if ((lead & 0xF8) == 0xF0 && continuation(in[1]) && continuation(in[2]) &&
                   continuation(in[3])) {
            code = char32_t(lead & 0x07) << 18 | char32_t(in[1] & 0x3F) << 12 |
                   char32_t(in[2] & 0x3F) << 6 | (in[3] & 0x3F);
            length = 4;
            // An overlong or too large value gives one U+FFFD for all four bytes.
            if (code < 0x10000 || code > 0x10FFFF)
                code = 0xFFFD;
        }
        if (code > 0xFFFF) {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
            unicode += QChar(char16_t(0xD800 + ((code - 0x10000) >> 10)));
            unicode += QChar(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            unicode += QChar(char16_t(code));
        }
        in += length;
    }
    return unicode;
}
