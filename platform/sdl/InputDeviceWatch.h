// SPDX-License-Identifier: GPL-3.0-or-later
// A descriptor that becomes readable when an input device (a gamepad) may have been plugged in, so
// that a game asleep on a still board looks for gamepads then rather than by the clock.
#pragma once

namespace desktop {

class InputDeviceWatch {
public:
    InputDeviceWatch() = default;
    ~InputDeviceWatch();
    InputDeviceWatch(const InputDeviceWatch&) = delete;
    InputDeviceWatch& operator=(const InputDeviceWatch&) = delete;

    // Watches the input devices' folder, or the devices' folder until it appears (a machine with no
    // input devices yet). Answers false where nothing can be watched.
    bool open();
    void close();
    // The descriptor to wait on, or -1.
    int descriptor() const { return fd_; }
    // Reads what the watch reported; answers whether a device may have come (or changed).
    bool take();

private:
    void watchInputFolder();

    int fd_ = -1;
    int inputWatch_ = -1;
};

}  // namespace desktop
