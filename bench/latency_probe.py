#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long a window takes to answer a click or a key with a changed picture: an X client that sends
the input with XTest and reads back a line of the window's pixels until it changes. For
bench/desktop_cost.sh.

Usage: latency_probe.py WINDOW COUNT GAP click X Y LINE
       latency_probe.py WINDOW COUNT GAP keys KEY[,KEY...] LINE
WINDOW is the window's id; COUNT inputs are sent, each once the line has stayed the same for a
moment and then GAP seconds more (so that the program has gone back to sleep); LINE is "Y X0 X1", the
row of window pixels X0 to X1 at Y that the answer changes. A click goes to window point X Y (the
pointer moved there first, once); keys are sent in turn (Right,Left keeps a cursor in place).
Prints one figure a line: the milliseconds from sending the input to the line changing, or "none"
when it did not change within LIMIT_SECONDS (then the probe stops: the program shows no answer to
that input there).

The line is read with XGetImage on one connection, as fast as the server answers (a tenth of a
millisecond or so under Xvfb), so the figures are good to well under a millisecond; Xvfb waits for no
screen refresh, so they are the program's own time.
"""
import ctypes
import ctypes.util
import os
import sys
import time

LIMIT_SECONDS = float(os.environ.get("LIMIT_SECONDS", "1.5"))
SETTLED_SECONDS = 0.3
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtest = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_ulong)]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XStringToKeysym.restype = ctypes.c_ulong
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XKeysymToKeycode.restype = ctypes.c_ubyte
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
x.XSetErrorHandler(ignore_errors)


class Probe:
    def __init__(self, window, line):
        self.display = x.XOpenDisplay(None)
        if not self.display:
            sys.exit("latency_probe: cannot open the display")
        self.root = x.XDefaultRootWindow(self.display)
        left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(left), ctypes.byref(top),
                                ctypes.byref(child))
        self.left, self.top = left.value, top.value
        y, x0, x1 = line
        self.line = (self.left + x0, self.top + y, x1 - x0 + 1)

    # The line's pixels, read from the screen (the root window holds what every window shows).
    def pixels(self):
        left, top, width = self.line
        image = x.XGetImage(self.display, self.root, left, top, width, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            return b""
        picture = image.contents
        data = ctypes.string_at(picture.data, picture.bytes_per_line)
        x.XFree(ctypes.c_void_p(picture.data))
        x.XFree(ctypes.cast(image, ctypes.c_void_p))
        return data

    # Waits until the line has not changed for SETTLED_SECONDS; answers it.
    def settled(self):
        last, since = self.pixels(), time.monotonic()
        while time.monotonic() - since < SETTLED_SECONDS:
            time.sleep(0.01)
            now = self.pixels()
            if now != last:
                last, since = now, time.monotonic()
        return last

    def move_to(self, px, py):
        xtest.XTestFakeMotionEvent(self.display, -1, self.left + px, self.top + py, 0)
        x.XSync(self.display, 0)

    def click(self):
        xtest.XTestFakeButtonEvent(self.display, 1, 1, 0)
        xtest.XTestFakeButtonEvent(self.display, 1, 0, 0)
        x.XFlush(self.display)

    def key(self, name):
        code = x.XKeysymToKeycode(self.display, x.XStringToKeysym(name.encode()))
        xtest.XTestFakeKeyEvent(self.display, code, 1, 0)
        xtest.XTestFakeKeyEvent(self.display, code, 0, 0)
        x.XFlush(self.display)

    # Sends the input and answers the milliseconds until the line differs from before, or None.
    def answer(self, send, gap):
        before = self.settled()
        time.sleep(gap)
        start = time.perf_counter()
        send()
        while True:
            changed = self.pixels() != before
            elapsed = time.perf_counter() - start
            if changed:
                return elapsed * 1000
            if elapsed > LIMIT_SECONDS:
                return None


def main():
    window, count, gap, kind = int(sys.argv[1], 0), int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
    if kind == "click":
        px, py = int(sys.argv[5]), int(sys.argv[6])
        line = tuple(int(v) for v in sys.argv[7].split())
    else:
        keys = sys.argv[5].split(",")
        line = tuple(int(v) for v in sys.argv[6].split())
    probe = Probe(window, line)
    if kind == "click":
        probe.move_to(px, py)
    for i in range(count):
        send = probe.click if kind == "click" else (lambda name=keys[i % len(keys)]: probe.key(name))
        figure = probe.answer(send, gap)
        print("none" if figure is None else "%.2f" % figure, flush=True)
        if figure is None:
            return


if __name__ == "__main__":
    main()
