// The display's 5-6-5 pixels as 8-bit RGB, widened by bit replication (white stays white).
#pragma once

#include <cstdint>

namespace os {

void widen565(uint16_t pixel, uint8_t* rgb);

}  // namespace os
