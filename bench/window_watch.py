#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts a program and watches for its first window on the X display: when it is mapped and when it
first shows more than one colour across its middle (its first frame). For bench/desktop_cost.sh.

Usage: window_watch.py LIMIT LOG COMMAND [ARGS...]
Starts the command in a session of its own (its output into LOG) once the display is open, so that
neither this interpreter's start nor the connection counts, and waits at most LIMIT seconds. Prints
"MAPPED FIRST WINDOW PID GROUP": seconds from the start to the window mapped and to its first frame,
the window's id, the pid that owns the window (the program itself where a wrapper started it) and the
session's process group. On a time-out it ends the session and exits with 1.

It keeps one connection to the server and polls every few milliseconds, reading the window's middle
row and column back with XGetImage, so the times are good to a few milliseconds (a fresh xwd of the
whole window for each look costs tens of milliseconds).
"""
import ctypes
import ctypes.util
import os
import signal
import subprocess
import sys
import time

POLL_SECONDS = 0.002
IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
ANY_PROPERTY_TYPE = 0


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                 ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# A window that goes away between two requests is no reason to end.
ignore_errors = ERROR_HANDLER(lambda display, event: 0)
x.XSetErrorHandler(ignore_errors)


def children(display, window):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    kids, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(kids),
                        ctypes.byref(count)):
        return []
    found = [kids[i] for i in range(count.value)]
    if kids:
        x.XFree(kids)
    return found


def window_pid(display, window, pid_atom):
    kind, size, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    if x.XGetWindowProperty(display, window, pid_atom, 0, 1, 0, ANY_PROPERTY_TYPE, ctypes.byref(kind),
                            ctypes.byref(size), ctypes.byref(count), ctypes.byref(left), ctypes.byref(data)) != 0:
        return None
    pid = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if data.value and count.value == 1 else None
    if data.value:
        x.XFree(data)
    return pid


def group_of(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return int(stat.read().rsplit(")", 1)[1].split()[2])
    except (OSError, IndexError, ValueError):
        return None


def viewable(display, window):
    attributes = XWindowAttributes()
    return x.XGetWindowAttributes(display, window, ctypes.byref(attributes)) and attributes.map_state == IS_VIEWABLE


# The group's viewable window, a top-level one or one a level down (inside the window manager's frame).
def find_window(display, root, pid_atom, group):
    for top in children(display, root):
        for window in [top] + children(display, top):
            pid = window_pid(display, window, pid_atom)
            if pid is not None and group_of(pid) == group and viewable(display, window):
                return window, pid
    return None, None


def pixels_of(display, window, left, top, width, height):
    image = x.XGetImage(display, window, left, top, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        return b"", 1
    picture = image.contents
    step = max(1, picture.bits_per_pixel // 8)
    pixels = b"".join(ctypes.string_at(picture.data + row * picture.bytes_per_line, width * step)
                      for row in range(picture.height))
    x.XFree(ctypes.c_void_p(picture.data))
    x.XFree(ctypes.cast(image, ctypes.c_void_p))
    return pixels, step


# More than one colour on the window's middle row and column: a line each, cheap to read back every
# few milliseconds, where the whole window would take tens.
def shows_a_frame(display, window):
    attributes = XWindowAttributes()
    if not x.XGetWindowAttributes(display, window, ctypes.byref(attributes)) or attributes.width < 2:
        return False
    row, step = pixels_of(display, window, 0, attributes.height // 2, attributes.width, 1)
    column, _ = pixels_of(display, window, attributes.width // 2, 0, 1, attributes.height)
    pixels = row + column
    return len(pixels) >= 2 * step and pixels.count(pixels[:step]) * step != len(pixels)


def main():
    limit, log, command = float(sys.argv[1]), sys.argv[2], sys.argv[3:]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("window_watch: cannot open the display")
    root = x.XDefaultRootWindow(display)
    pid_atom = x.XInternAtom(display, b"_NET_WM_PID", 0)
    with open(log, "wb") as output:
        start = time.time()
        program = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                   start_new_session=True)
    window = pid = mapped = None
    while time.time() - start < limit and program.poll() is None:
        if window is None:
            window, pid = find_window(display, root, pid_atom, program.pid)
            if window is not None:
                mapped = time.time() - start
        if window is not None and shows_a_frame(display, window):
            print("%.3f %.3f %d %d %d" % (mapped, time.time() - start, window, pid, program.pid))
            return
        time.sleep(POLL_SECONDS)
    try:
        os.killpg(program.pid, signal.SIGKILL)
    except OSError:
        pass
    sys.exit(1)


if __name__ == "__main__":
    main()
