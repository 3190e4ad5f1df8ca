// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the phone's wide texts and UTF-8.
#pragma once

#include <string>

#include "platform/os/types.h"

namespace os {

std::string toUtf8(const WCHAR* text);
std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);

}  // namespace os
