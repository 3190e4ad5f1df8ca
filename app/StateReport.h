// SPDX-License-Identifier: GPL-3.0-or-later
// The game's state as JSON, for headless scripts and the tests that read them.
#pragma once

#include <string>

std::string gameStateJson();
