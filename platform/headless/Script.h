// SPDX-License-Identifier: GPL-3.0-or-later
// The headless script: one command a line, read whole before the run starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

enum class Command {
    Wait, Press, Key, Event, Shot, State,
    Tap, DoubleTap, PointerDown, PointerMove, PointerUp, Wheel, Click, Touch, ShotWindow, Assist,
    Journal,  // keeps the game in progress in the file, as the desktop does beside its device folder
};

struct ScriptLine {
    Command command;
    int line;                        // 1-based, for messages
    uint32_t milliseconds = 0;       // wait
    std::vector<std::string> names;  // press and key: key names; event: the event
    std::string file;                // shot, state, shot-window, assist and journal
    int x = 0;                       // the pointer's commands: a display point, or a window point for click and touch
    int y = 0;
    int steps = 0;                   // wheel: positive turned away from the user
};

// The longest wait a line may ask for: an hour of virtual time runs in a few seconds (a frame every
// 30 ms is still drawn).
constexpr uint32_t kLongestWait = 3600000;

// Parses the whole script; on the first malformed line answers false with "line N: reason", the
// line's words shown with their control bytes escaped.
bool parseScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error);

bool isKeyName(const std::string& name);
bool isEventName(const std::string& name);

}  // namespace headless
