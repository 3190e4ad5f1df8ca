// SPDX-License-Identifier: GPL-3.0-or-later
// The watch on the input devices' folder, through inotify.
#include "platform/sdl/InputDeviceWatch.h"

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#endif

namespace desktop {

InputDeviceWatch::~InputDeviceWatch() { close(); }

#ifdef __linux__

namespace {

constexpr const char* kDevices = "/dev";
constexpr const char* kInputDevices = "/dev/input";
constexpr const char* kInputFolderName = "input";

}  // namespace

bool InputDeviceWatch::open()
{
    close();
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    watchInputFolder();
    // Until the folder exists, its creation is what is waited for.
    if (inputWatch_ < 0 && ::inotify_add_watch(fd_, kDevices, IN_CREATE | IN_MOVED_TO) < 0) {
        close();
        return false;
    }
    return true;
}

void InputDeviceWatch::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    inputWatch_ = -1;
}

// A device node appears, then udev gives it its permissions: both are told.
void InputDeviceWatch::watchInputFolder()
{
    if (inputWatch_ < 0) inputWatch_ = ::inotify_add_watch(fd_, kInputDevices, IN_CREATE | IN_ATTRIB | IN_MOVED_TO);
}

bool InputDeviceWatch::take()
{
    if (fd_ < 0) return false;
    bool device = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(fd_, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->wd == inputWatch_) {
                device = true;
            } else if (event->len > 0 && std::strcmp(event->name, kInputFolderName) == 0) {
                watchInputFolder();
                device = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return device;
}

#else

bool InputDeviceWatch::open() { return false; }
void InputDeviceWatch::close() {}
bool InputDeviceWatch::take() { return false; }

#endif

}  // namespace desktop
