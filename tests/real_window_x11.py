"""The few questions the real-window test asks the X server directly, through Xlib by ctypes:
what the screen shows, where key presses go, whether Caps Lock is locked, and which window a
dialog belongs to.
A screenshot this way takes a few milliseconds, against tens through an image-file tool, and the
test takes many."""

import ctypes

from PIL import Image

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
LOCK_MASK = 1 << 1  # the core protocol's modifier bit of Caps Lock
NONE, POINTER_ROOT = 0, 1  # focus values that name no window


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as this file reads them.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _xlib():
    x = ctypes.CDLL("libX11.so.6")
    pointer, window = ctypes.c_void_p, ctypes.c_ulong
    for name, result, args in (
            ("XOpenDisplay", pointer, [ctypes.c_char_p]),
            ("XCloseDisplay", ctypes.c_int, [pointer]),
            ("XDefaultRootWindow", window, [pointer]),
            ("XDisplayWidth", ctypes.c_int, [pointer, ctypes.c_int]),
            ("XDisplayHeight", ctypes.c_int, [pointer, ctypes.c_int]),
            ("XGetImage", ctypes.POINTER(XImage),
             [pointer, window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
              ctypes.c_ulong, ctypes.c_int]),
            ("XFree", ctypes.c_int, [pointer]),
            ("XQueryPointer", ctypes.c_int, [pointer, window] + [pointer] * 7),
            ("XGetTransientForHint", ctypes.c_int, [pointer, window, pointer]),
            ("XGetInputFocus", ctypes.c_int, [pointer, pointer, pointer])):
        function = getattr(x, name)
        function.restype, function.argtypes = result, args
    return x


class XError(Exception):
    pass


class Connection:
    """One connection to the display, for a with block."""

    _x = None

    def __init__(self, display):
        if Connection._x is None:
            Connection._x = _xlib()
        self.x = Connection._x
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            raise XError(f"cannot open display {display}")
        self.root = self.x.XDefaultRootWindow(self.display)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.x.XCloseDisplay(self.display)

    def screen_image(self):
        """The whole screen as an RGB image."""
        width = self.x.XDisplayWidth(self.display, 0)
        height = self.x.XDisplayHeight(self.display, 0)
        image = self.x.XGetImage(self.display, self.root, 0, 0, width, height, ALL_PLANES,
                                 Z_PIXMAP)
        if not image:
            raise XError("XGetImage of the screen failed")
        i = image.contents
        try:
            # The 24-bit TrueColor screen that Xvfb is started with, least significant byte
            # first: blue, green, red and a spare byte in each 32-bit pixel. Any other layout is
            # refused rather than misread.
            layout = (i.depth, i.bits_per_pixel, i.byte_order, i.red_mask, i.green_mask,
                      i.blue_mask)
            if layout != (24, 32, 0, 0xFF0000, 0x00FF00, 0x0000FF):
                raise XError(f"the screen has a pixel layout this test does not read: {layout}")
            data = ctypes.string_at(i.data, i.bytes_per_line * i.height)
            return Image.frombuffer("RGB", (i.width, i.height), data, "raw", "BGRX",
                                    i.bytes_per_line, 1)
        finally:
            # XDestroyImage is a macro; this is what it does for an image from XGetImage.
            self.x.XFree(i.data)
            self.x.XFree(ctypes.cast(image, ctypes.c_void_p))

    def _query_pointer(self):
        """The top-level window under the pointer (0 for none) and the modifier state."""
        window, child, coordinate, mask = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_int(), \
            ctypes.c_uint()
        self.x.XQueryPointer(self.display, self.root, ctypes.byref(window), ctypes.byref(child),
                             ctypes.byref(coordinate), ctypes.byref(coordinate),
                             ctypes.byref(coordinate), ctypes.byref(coordinate),
                             ctypes.byref(mask))
        return child.value, mask.value

    def caps_lock_on(self):
        return bool(self._query_pointer()[1] & LOCK_MASK)

    def keyboard_window(self):
        """The window that a key press would reach now: the one holding the input focus or,
        while the focus is on the root (there is no window manager to move it), the top-level
        window under the pointer."""
        focus, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x.XGetInputFocus(self.display, ctypes.byref(focus), ctypes.byref(revert))
        if focus.value not in (NONE, POINTER_ROOT, self.root):
            return focus.value
        return self._query_pointer()[0]

    def transient_for(self, window):
        """The window that the given one names as its owner, or None."""
        owner = ctypes.c_ulong()
        if not self.x.XGetTransientForHint(self.display, window, ctypes.byref(owner)):
            return None
        return owner.value
