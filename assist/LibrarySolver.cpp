// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge to Freecell Solver's C interface.
#include "assist/LibrarySolver.h"

#include <freecell-solver/fcs_cl.h>
#include <freecell-solver/fcs_user.h>

#include <algorithm>
#include <cstdlib>

#include "assist/BoardText.h"

namespace assist {

namespace {

// Iterations between two looks at the cancel flag: a few milliseconds.
constexpr uint64_t kSlice = 4000;

// The library's answers of solve_board and resume_solution.
constexpr int kSolved = FCS_STATE_WAS_SOLVED;
constexpr int kUnsolvable = FCS_STATE_IS_NOT_SOLVEABLE;

// A type with no kind of its own here comes back as Other, so code that reads the moves has to
// allow for it.
LibraryMove::Kind kindOf(int type)
{
    switch (type) {
        case FCS_MOVE_TYPE_STACK_TO_STACK: return LibraryMove::Kind::ColumnToColumn;
        case FCS_MOVE_TYPE_STACK_TO_FREECELL: return LibraryMove::Kind::ColumnToFreeCell;
        case FCS_MOVE_TYPE_FREECELL_TO_STACK: return LibraryMove::Kind::FreeCellToColumn;
        case FCS_MOVE_TYPE_FREECELL_TO_FREECELL: return LibraryMove::Kind::FreeCellToFreeCell;
        case FCS_MOVE_TYPE_STACK_TO_FOUNDATION: return LibraryMove::Kind::ColumnToHome;
        case FCS_MOVE_TYPE_FREECELL_TO_FOUNDATION: return LibraryMove::Kind::FreeCellToHome;
        default: return LibraryMove::Kind::Other;
    }
}

}  // namespace

// Nothing is thrown when setup fails: the reason is stored in setupError, and solve hands it back
// instead of searching.
LibrarySolver::LibrarySolver(const std::string& presetName) : preset(presetName)
{
    instance = freecell_solver_user_alloc();
    if (instance == nullptr) {
        setupError = "the solver library could not start";
        return;
    }
    char* error = nullptr;
    int status = freecell_solver_user_cmd_line_read_cmd_line_preset(instance, preset.c_str(), nullptr, &error, 0, nullptr);
    if (status != FCS_CMD_LINE_OK) {
        setupError = "the solver library cannot read its preset " + preset + (error != nullptr ? ": " + std::string(error) : "");
    }
    std::free(error);
    // The table's rules are set after the preset, so that they hold over whatever the preset chose
    // for them.
    freecell_solver_user_set_num_freecells(instance, rules::kFreeCells);
    freecell_solver_user_set_num_stacks(instance, rules::kColumns);
    freecell_solver_user_set_sequences_are_built_by_type(instance, FCS_SEQ_BUILT_BY_ALTERNATE_COLOR);
    freecell_solver_user_set_empty_stacks_filled_by(instance, FCS_ES_FILLED_BY_ANY_CARD);
    // Zero turns off unlimited run moves: a run may only be as long as the empty cells and columns
    // allow.
    freecell_solver_user_set_sequence_move(instance, 0);
}

LibrarySolver::~LibrarySolver()
{
    if (instance != nullptr) freecell_solver_user_free(instance);
}

LibraryResult LibrarySolver::solve(const rules::Table& table, uint64_t iterationLimit, uint64_t stateLimit,
                                   const std::atomic<bool>* cancel)
{
    LibraryResult result;
    // Checked before any library call, because the instance may be null after a failed setup.
    if (!setupError.empty()) {
        result.error = setupError;
        return result;
    }
    // The library's limit counts from the start of the search, not from the last stop, so each new
    // limit is the count so far plus a slice. With iterationLimit 10000 and slices that stop right
    // at their limit, the limits are 4000, 8000 and 10000.
    auto sliceEnd = [&](uint64_t from) {
        return static_cast<fcs_int_limit_t>(std::min(iterationLimit, from + kSlice));
    };
    freecell_solver_user_limit_num_states_in_collection_long(instance, static_cast<fcs_int_limit_t>(stateLimit));
    freecell_solver_user_limit_iterations_long(instance, sliceEnd(0));
    int status = freecell_solver_user_solve_board(instance, boardText(table).c_str());
    for (;;) {
        result.iterations = static_cast<uint64_t>(freecell_solver_user_get_num_times_long(instance));
        // A slice ends suspended; so does the state limit, which no further slice lifts.
        if (status != FCS_STATE_SUSPEND_PROCESS || result.iterations >= iterationLimit) break;
        if (freecell_solver_user_get_num_states_in_collection_long(instance) >= static_cast<fcs_int_limit_t>(stateLimit)) break;
        // Relaxed order is enough, since no other data is read on the strength of the flag.
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) break;
        freecell_solver_user_limit_iterations_long(instance, sliceEnd(result.iterations));
        status = freecell_solver_user_resume_solution(instance);
    }
    if (status == kSolved) {
        result.outcome = LibraryOutcome::Solved;
        fcs_move_t move;
        // Each call takes the next move off the library's solution; a nonzero answer means none is
        // left.
        while (freecell_solver_user_get_next_move(instance, &move) == 0) {
            result.moves.push_back({kindOf(fcs_move_get_type(move)), fcs_move_get_src_stack(move),
                                    fcs_move_get_dest_stack(move), fcs_move_get_num_cards_in_seq(move)});
        }
    } else if (status == kUnsolvable) {
        result.outcome = LibraryOutcome::Unsolvable;
    } else if (status == FCS_STATE_INVALID_STATE) {
        result.error = "the solver library refused the board";
    } else {
        // Also reached after a cancel, so this outcome says nothing about whether the table can be
        // won.
        result.outcome = LibraryOutcome::LimitReached;
    }
    // Readies the instance for the next table with its settings kept; it has to come after the
    // moves are read, as it drops the solution.
    freecell_solver_user_recycle(instance);
    return result;
}

}  // namespace assist
