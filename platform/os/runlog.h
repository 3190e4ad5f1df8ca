// SPDX-License-Identifier: GPL-3.0-or-later
// Whether this run keeps its logs of sounds, in-game messages and system boxes. Only the state
// report reads them; a desktop session keeps none, so that nothing grows while it plays.
#pragma once

namespace os {

bool runLogsKept();

}  // namespace os
