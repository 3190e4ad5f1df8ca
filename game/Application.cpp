// SPDX-License-Identifier: GPL-3.0-or-later
// The top object: the one global pointer, and the feedback its moves show through.
#include "game/Application.h"

#include "game/MoveFeedback.h"

Application* theApplication = nullptr;

MoveFeedback& Application::feedback() const
{
    static SilentMoves silent;
    return shownMoves != nullptr ? *shownMoves : silent;
}
