#pragma once

#include <array>
#include <type_traits>

#include "board/board.h"
#include "board/candidate_grid.h"
#include "board/placements.h"
#include "engine/engine_messages.h"

namespace vexa {

// How the latest press of the analysis button ended, and what it has to
// tell the user.
struct PressResult {
    enum class End {
        None,        // no press yet
        AllEntered,  // every cell was filled: nothing to do
        Refused,     // a cell held a number outside 0..9
        Deduced,     // a singles sweep of level 0, 1 or 2 wrote a digit
        SearchNext,  // levels 0 to 2 found nothing: the search of level 3 is to run
        Searched,    // the exhaustive search of level 3 ran
    };
    End end = End::None;
    int refusedCell = -1;  // with Refused: the first such cell, row-major
    int level = -1;        // with Deduced: the level whose singles wrote; 3 with SearchNext and Searched
    bool solved = false;   // with Searched: at least one solution was found
    bool stopped = false;  // with Searched: the observer stopped the search before its end
    // To be shown in this order: with SearchNext the two announcements,
    // shown before the search starts; with Searched those of its end.
    MessageList messages;
    friend bool operator==(const PressResult&, const PressResult&) = default;
};

// Everything one press reads and writes besides the record: the board, the
// values as the press leaves them, its candidates and logs, the reasons of
// the digits found. A plain value with no pointer into itself, so that a
// copy (for undo, or for a press tried on the side) is a moment of the
// analysis that can be restored as it was.
struct PressState {
    Board board;
    PressResult lastPress;
    // The boxes' numbers as the latest press read them, then with the
    // digits its singles wrote: the cells' values as the press leaves them.
    CellValues values{};
    CandidateGrid grid;  // the latest press's candidates, worked on by its rules
    // What the presses since the board was last brought up to date have yet
    // to write into it (Engine::board() and state() write it first).
    BoardBacklog backlog;
    PlacementLog placements;
    PairEliminationLog eliminations;
    bool marked = false;  // the latest press marked candidates
    // Why each found digit stands, as the press that wrote it found it.
    std::array<CellReason, kCellCount> reasons{};
    // The same moment of the analysis (padding and unused log entries aside).
    friend bool operator==(const PressState&, const PressState&) = default;
};
static_assert(std::is_trivially_copyable_v<PressState>, "a press state is copied as plain bytes");

}  // namespace vexa
