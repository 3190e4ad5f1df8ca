// The desktop backend of the emulated phone: a real window, keys, sound and message boxes through SDL2.
#pragma once

#include <memory>
#include <string>

#include "platform/os/backend.h"

struct DesktopOptions {
    int scale = 0;  // 0: the largest whole number that fits the screen, at most 4
    std::string deviceRoot;
};

// Answers null with a one-line reason in *error when there is no display to open.
std::unique_ptr<os::Backend> makeDesktopBackend(const DesktopOptions& options, std::string* error);
