// SPDX-License-Identifier: GPL-3.0-or-later
// The hive file registry.reg of the open device: read when the device opens, stored whole by the
// registry calls. A file that could not be read whole is kept as registry.reg.damaged before the
// first store replaces it.
#pragma once

#include <string>
#include <vector>

#include "platform/os/hive.h"

namespace os {

void loadRegistryHive();

// The error number of the last store that failed (0 when it did not fail).
int lastHiveStoreError();

// Whether the damaged file was kept as registry.reg.damaged since the opening.
bool hiveDamageKept();

// The error number of a hive file that is there but could not be read at the opening (0: none).
int hiveReadError();
// False when the hive file is there but may not be read (no permission): it is then never replaced.
bool hiveMayBeWritten();
// The values of a damaged hive whose key line could not be read, in file order.
const std::vector<HiveValue>& strayHiveValues();
// The hive as read at the opening is kept as registry.reg.damaged before the next store replaces it
// (once a run), for why (a value the game needs is missing, a value out of its range).
void keepHiveAsDamaged(const std::string& why);
// A value of the hive that the game found out of its range and repaired: said once a run on standard
// error, and the hive is kept as registry.reg.damaged before it is stored repaired.
void reportRepairedHiveValue(const std::string& what);
// The settings store could not be read whole and was recovered: what came back, on standard error.
void reportRecoveredStore(const std::string& what);

}  // namespace os
