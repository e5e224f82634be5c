#pragma once

#include <QByteArray>
#include <QString>

// A text as the controls hold it: code-page-936 bytes. A null Text stands for a text that was not
// handed back at all; it reads like the empty text.
using Text = QByteArray;

// GB18030 writes every code-page-936 character as the same bytes and can also hold any other
// character a user types, so converting through it never loses what was typed.
Text TextFromUnicode(const QString &unicode);
QString UnicodeFromText(const Text &text);

// The program's own fixed texts are written in the source as UTF-8.
Text TextFromUtf8(const char *utf8);
