// SPDX-License-Identifier: GPL-3.0-or-later
// The live verdict in the page: each game is handed to the solver's Web Worker (solver.js), and its
// verdict is taken when it comes back, so that no frame waits for a search.
#pragma once

#include <memory>

#include "assist/VerdictSource.h"

std::unique_ptr<assist::VerdictSource> makePageVerdicts();
