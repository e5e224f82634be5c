/*
 * Translates Qt key events into virtual-key numbers and packs the modifiers into bits.
 * VirtualKeyCode tries the keypad first, then letters and digits, then the function keys, and last
 * a table of the rest. The keypad has to come first because Qt gives its digits and signs the same
 * key values as the main keys, and only KeypadModifier tells them apart. Nothing is kept between
 * calls.
 */
#include "key_codes.h"

#include <QKeyEvent>

#include <cstddef>

int ModifierState(Qt::KeyboardModifiers modifiers)
{
    // Ctrl+Shift gives 3; other modifiers, Meta and the keypad flag among them, add nothing.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

namespace {

struct KeyCode
{
    int qtKey;
    int virtualKey;
};

// Plus, minus, period and slash stand in kOtherKeys as well, with their main-keyboard codes, so
// this table is consulted only for keypad events.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F},
};

// Several Qt keys may share one code: Shift+Tab arrives as Key_Backtab, yet it is the same key as
// Tab. No Qt key is listed twice, so the order of entries doesn't matter.
constexpr KeyCode kOtherKeys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // The punctuation keys, by what they give with and without Shift on a US keyboard.
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// No entry holds the code 0, so 0 can mean "not found" and a caller can test the result as a
// condition.
template <std::size_t N> int Lookup(const KeyCode (&table)[N], int key)
{
    for (const KeyCode &entry : table)
        if (entry.qtKey == key)
            return entry.virtualKey;
    return 0;
}

} // namespace

int VirtualKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    // Keypad 5 gives 0x60 + 5 = 0x65. A keypad key found in neither step, such as Enter, falls
    // through to the general rules and gets 0x0D there.
    if (event->modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 0x60 + (key - Qt::Key_0);
        if (const int code = Lookup(kKeypadKeys, key))
            return code;
    }
    // Qt's values for these keys are their upper-case ASCII codes, so they pass through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Both ranges are contiguous: F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    return Lookup(kOtherKeys, key);
}
