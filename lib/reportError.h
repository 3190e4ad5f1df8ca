// SPDX-License-Identifier: GPL-3.0-or-later
// The shared error report: a broken contract shown to the user in a system message box.
#pragma once

// Shows the message (at most 199 bytes, widened by sign extension) in a system box titled
// "ERROR!" and returns when the user has closed it.
void reportError(const char* message);

// The same, formatted like sprintf; the formatted text is cut to fit 200 characters.
void reportErrorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
