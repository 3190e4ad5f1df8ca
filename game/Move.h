// A change to the board: five kinds, each with execute (checks the rule, animates) and undo.
#pragma once

#include <cstdint>

class Application;

class Move {
public:
    Move(Application* application, int32_t from, int32_t to) : application(application), from(from), to(to) {}
    Move(const Move&) = delete;
    Move& operator=(const Move&) = delete;
    virtual ~Move() = default;
    virtual bool execute() { return false; }
    virtual bool undo() { return false; }

    Application* application;
    int32_t from;
    int32_t to;
};
