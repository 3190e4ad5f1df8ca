// SPDX-License-Identifier: GPL-3.0-or-later
// Builds without Freecell Solver (the WebAssembly ones): every library search fails at once, and
// our own search answers alone.
#include "assist/LibrarySolver.h"

namespace assist {

LibrarySolver::LibrarySolver(const std::string& presetName)
    : instance(nullptr), preset(presetName), setupError("this build has no solver library")
{
}

LibrarySolver::~LibrarySolver() { (void)instance; }

LibraryResult LibrarySolver::solve(const rules::Table&, uint64_t, uint64_t, const std::atomic<bool>*)
{
    LibraryResult result;
    result.error = setupError;
    return result;
}

}  // namespace assist
