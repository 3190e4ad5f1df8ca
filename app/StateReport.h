// SPDX-License-Identifier: GPL-3.0-or-later
// The game's state as JSON, for headless scripts and the tests that read them.
#pragma once

#include <string>

class Application;

// The state of the game (null: not built yet, every field at its start value) and of the run.
std::string gameStateJson(const Application* app);
