#pragma once

#include <QtCore/qnamespace.h>

class QKeyEvent;

// The Windows virtual-key code of the key behind a key event: letters and digits keep their
// ASCII codes whatever the case or the modifiers, so s and S both give 0x53. Keys without a
// code give 0.
int VirtualKeyCode(const QKeyEvent *event);

// Shift, Ctrl and Alt as the bits 1, 2 and 4.
int ModifierState(Qt::KeyboardModifiers modifiers);
