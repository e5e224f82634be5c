#pragma once

#include <QByteArray>
#include <QString>

// A file's whole content; empty when it cannot be read.
QByteArray ReadFile(const QString &path);
