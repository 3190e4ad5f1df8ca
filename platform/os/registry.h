// SPDX-License-Identifier: GPL-3.0-or-later
// The registry of the emulated device, kept in the hive file registry.reg of the device folder.
#pragma once

#include "platform/os/types.h"

namespace os {

struct RegistryKeyTag;
using HKEY = RegistryKeyTag*;

extern HKEY const HKEY_LOCAL_MACHINE;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

constexpr DWORD KEY_ALL_ACCESS = 0x000F003F;
constexpr DWORD KEY_READ = 0x00020019;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegOpenKeyExW(HKEY root, const WCHAR* subKey, DWORD options, DWORD access, HKEY* result);
LONG RegCreateKeyExW(HKEY root, const WCHAR* subKey, DWORD reserved, WCHAR* keyClass, DWORD options,
                     DWORD access, void* security, HKEY* result, DWORD* disposition);
// A missing value fails; a value larger than the buffer answers ERROR_MORE_DATA.
LONG RegQueryValueExW(HKEY key, const WCHAR* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG RegSetValueExW(HKEY key, const WCHAR* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueW(HKEY key, const WCHAR* name);
LONG RegDeleteKeyW(HKEY key, const WCHAR* subKey);
// Writes the hive when the key was written to since it was opened or last flushed.
LONG RegFlushKey(HKEY key);
LONG RegCloseKey(HKEY key);

}  // namespace os
