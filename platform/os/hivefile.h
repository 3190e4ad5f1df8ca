// SPDX-License-Identifier: GPL-3.0-or-later
// The hive file registry.reg of the open device: read when the device opens, stored whole by the
// registry calls. A file that could not be read whole is kept as registry.reg.damaged before the
// first store replaces it.
#pragma once

namespace os {

void loadRegistryHive();

// The error number of the last store that failed (0 when it did not fail).
int lastHiveStoreError();

// Whether the damaged file was kept as registry.reg.damaged since the opening.
bool hiveDamageKept();

}  // namespace os
