#pragma once

// The type names that the controls and the widgets behind them share.

#include <cstdint>
#include <functional>

// A 24-bit colour packed as 0x00BBGGRR: red in the low byte.
using Colour = std::uint32_t;

// The press position in the control's own pixels, then the modifier state (1 Shift, 2 Ctrl, 4 Alt).
using LeftButtonHandler = std::function<void(int x, int y, int modifiers)>;
// The Windows virtual-key code of the key that went down, then the modifier state.
using KeyPressHandler = std::function<void(int keyCode, int modifiers)>;
// The position, the mouse buttons held down (Qt's flags), then the modifier state.
using MouseMoveHandler = std::function<void(int x, int y, int buttons, int modifiers)>;
