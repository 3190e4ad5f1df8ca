// SPDX-License-Identifier: GPL-3.0-or-later
// The shared error report: widens the message and hands it to the system message box.
#include "lib/reportError.h"

#include <cstdarg>
#include <cstdio>

#include "platform/os/msgbox.h"

void reportError(const char* message)
{
    os::WCHAR wide[200];
    int n = 0;
    if (message != nullptr) {
        for (; n < 199 && message[n] != '\0'; ++n) {
            // Sign extension, as the phone's runtime widened bytes.
            wide[n] = static_cast<os::WCHAR>(static_cast<signed char>(message[n]));
        }
    }
    wide[n] = 0;
    os::MessageBoxW(nullptr, wide, L"ERROR!", os::MB_OK | os::MB_ICONEXCLAMATION);
}

void reportErrorf(const char* format, ...)
{
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    reportError(text);
}
