// SPDX-License-Identifier: GPL-3.0-or-later
// The reinstall of a device folder, whole: the program's files and the installer's key, then the
// settings and records read back from what the files and their damaged copies still hold.
#pragma once

#include <string>

#include "platform/os/install.h"

// Repairs the device folder (setting up a fresh one where there is none) from the data folder; the
// report says what was done and what could not be read back. False with the reason when the folder
// cannot be repaired. Leaves the device open.
bool repairDevice(const std::string& root, const std::string& dataFolder, os::RepairReport* report, std::string* error);
