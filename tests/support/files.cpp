/*
 * Loads files byte for byte: opened without the Text flag, line endings stay unconverted.
 */
#include "support/files.h"

#include <QFile>

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
