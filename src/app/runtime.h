#pragma once

#include "text.h"

#include <QByteArrayView>
#include <functional>

// Shows a message box with one OK button (button kind 0), no title and no owner, and returns
// once the user has closed it.
int ShowMessage(const Text &text, int buttonKind);

// Tests see the texts of message boxes instead of having to answer them; an empty recorder
// brings the real boxes back.
void RecordMessagesInstead(std::function<void(const QString &text)> recorder);

// Ends the process at once with this exit code.
[[noreturn]] void EndProgram(int exitCode);

// Writes the bytes as the file's whole content. An existing file stays the same file (its other
// names, owner, group and mode), written where it is; a new file appears under its name only
// once it is complete. A full disk refuses before an existing file is touched wherever the file
// system can reserve room. On failure whyNot, if given, says what went wrong.
bool WriteBytesToFile(const Text &path, QByteArrayView bytes, Text *whyNot = nullptr);

// A routine of the program's own that the runtime runs once, just before the message loop returns.
void SetQuitRoutine(void (*routine)());

// Hands each control event to its handler until the main window has been closed.
void RunMessageLoop();
