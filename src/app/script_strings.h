#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The interpreter keeps its strings as UTF-8 and counts their characters, where JScript counts
// UTF-16 code units. So every code unit crosses as a sequence of its own: a surrogate pair as two
// three-byte sequences, and U+0000 as the two bytes C0 80, since the interpreter's strings end at
// a zero byte. It reads both forms back as the same units, and gives them back in the same form.
QByteArray ScriptString(QStringView unicode);

// The interpreter writes a character beyond the Basic Multilingual Plane as four bytes when a
// script's own source held it whole; that one comes back as its surrogate pair. A byte that
// begins no sequence becomes U+FFFD.
QString UnicodeFromScript(const char *string);
