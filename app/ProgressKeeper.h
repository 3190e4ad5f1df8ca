// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the settings and records as soon as they change, beside the phone's own moments.
#pragma once

// From now on, whatever a save would keep (an option set with Done, a game counted, a deal chosen)
// is written at the program's next wait, within a frame of the change, so that a crash or a killed
// page loses nothing. The desktop and the page call it; headless runs keep the phone's moments, so
// that their files stay as they were. While a screen holds its backups (Options, Statistics, Select
// Game and its confirmation), its changes wait for its Done.
void keepProgressAsItChanges();
