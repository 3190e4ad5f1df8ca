// The deal animation's progress, shared with whoever needs to know how far the deal has come.
#pragma once

#include <cstdint>

// The cards the deal animation has brought to their columns (0 to 52); one deal runs at a time.
extern int32_t dealtCount;
