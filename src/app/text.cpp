#include "text.h"

#include <QStringDecoder>
#include <QStringEncoder>

// A fresh converter for every conversion: an ICU-backed converter must not be moved or kept.
Text TextFromUnicode(const QString &unicode)
{
    if (unicode.isEmpty())
        return Text();
    QStringEncoder encoder("GB18030", QStringConverter::Flag::Stateless);
    return encoder.encode(unicode);
}

QString UnicodeFromText(const Text &text)
{
    if (text.isEmpty())
        return QString();
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    return decoder.decode(text);
}

Text TextFromUtf8(const char *utf8)
{
    return TextFromUnicode(QString::fromUtf8(utf8));
}
