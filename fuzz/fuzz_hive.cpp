// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: arbitrary text as the registry hive; what it reads must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/os/hive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string once = os::Hive::parse(text).serialize();
    std::string twice = os::Hive::parse(once).serialize();
    if (once != twice) std::abort();
    return 0;
}
