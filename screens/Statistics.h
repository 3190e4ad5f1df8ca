// SPDX-License-Identifier: GPL-3.0-or-later
// The Statistics screen: games won and played, the winning streaks, and their reset (Action, or a
// tap on the line that says so); Cancel puts back what a reset took.
#pragma once

class Application;

void openStatistics(Application& app);
