// SPDX-License-Identifier: GPL-3.0-or-later
// The install folder, read from the installer's key.
#include "store/InstallFolder.h"

#include "platform/os/registry.h"

std::wstring installFolder = L"\\IPSM\\Program Files\\Vantrel Works\\Tolvane";
bool installFolderKnown = false;

void setDefaultInstallFolder()
{
    installFolder = L"\\IPSM\\Program Files\\Vantrel Works\\Tolvane";
    installFolderKnown = false;
}

bool readInstallFolder()
{
    os::HKEY key = nullptr;
    installFolderKnown = false;
    if (os::RegOpenKeyExW(os::HKEY_LOCAL_MACHINE, L"SOFTWARE\\Apps\\Vantrel Works Tolvane", 0, 0, &key) !=
        os::ERROR_SUCCESS) {
        return false;
    }
    // At most 500 bytes, terminator included.
    wchar_t value[500 / sizeof(wchar_t)] = {};
    os::DWORD size = sizeof value;
    os::DWORD type = 0;
    os::LONG result =
        os::RegQueryValueExW(key, L"InstallDir", nullptr, &type, reinterpret_cast<os::BYTE*>(value), &size);
    os::RegCloseKey(key);
    // A value that is not a string names no folder: it counts as missing, so the reinstall message shows.
    if (result != os::ERROR_SUCCESS || type != os::REG_SZ) return false;
    value[sizeof value / sizeof value[0] - 1] = 0;
    installFolder = value;
    installFolderKnown = true;
    return true;
}
