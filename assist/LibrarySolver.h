// SPDX-License-Identifier: GPL-3.0-or-later
// Freecell Solver in the process: one instance (one per thread), set up for this game's table (eight
// columns, four free cells, runs by alternate colour, any card into an empty column) with one of its
// single-card presets, capped in iterations and remembered states.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/Table.h"

namespace assist {

// One move of the library's line as it gives it: one card (or a run of cards between columns) from a
// column or free cell to a column, free cell or foundation, by the places of the board text given.
struct LibraryMove {
    enum class Kind : uint8_t { ColumnToColumn, ColumnToFreeCell, FreeCellToColumn, FreeCellToFreeCell, ColumnToHome, FreeCellToHome, Other };
    Kind kind;
    int32_t from;
    int32_t to;
    int32_t cards;
};

enum class LibraryOutcome : uint8_t { Solved, Unsolvable, LimitReached, Failed };

struct LibraryResult {
    LibraryOutcome outcome = LibraryOutcome::Failed;
    std::vector<LibraryMove> moves;
    uint64_t iterations = 0;
    std::string error;  // when Failed
};

class LibrarySolver {
public:
    // preset: a preset name of the library, as "tfts"; a preset that cannot be read leaves the solver
    // failing every search with the library's reason.
    explicit LibrarySolver(const std::string& preset);
    ~LibrarySolver();
    LibrarySolver(const LibrarySolver&) = delete;
    LibrarySolver& operator=(const LibrarySolver&) = delete;

    // Runs in slices of a few thousand iterations, so that a search becomes pointless (cancel turns
    // true) it stops soon after, answering LimitReached.
    LibraryResult solve(const rules::Table& table, uint64_t iterationLimit, uint64_t stateLimit,
                        const std::atomic<bool>* cancel = nullptr);
    const std::string& presetName() const { return preset; }

private:
    void* instance = nullptr;
    std::string preset;
    std::string setupError;
};

}  // namespace assist
