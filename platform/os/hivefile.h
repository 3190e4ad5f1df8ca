// The hive file registry.reg of the open device: read when the device opens, stored whole by the
// registry calls. A file that could not be read whole is kept as registry.reg.damaged before the
// first store replaces it.
#pragma once

#include <string>

namespace os {

void loadRegistryHive();

// The error number of the last store that failed (0 when it did not fail).
int lastHiveStoreError();

// Why the hive file read at the opening could not be read whole; empty when it could (or there was
// none).
const std::string& hiveDamage();
// Whether the damaged file was kept as registry.reg.damaged since the opening.
bool hiveDamageKept();

}  // namespace os
