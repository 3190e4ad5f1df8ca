// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the game was installed in, as the installer's registry key names it.
#pragma once

#include <string>

// The install folder as a phone path; "\IPSM\Program Files\Vantrel Works\Tolvane" until it is read.
extern std::wstring installFolder;
// Whether InstallDir was read from the installer's key.
extern bool installFolderKnown;

// Sets the install folder to its default and forgets that it was read.
void setDefaultInstallFolder();
// Reads InstallDir from the installer's key; answers whether it succeeded.
bool readInstallFolder();
