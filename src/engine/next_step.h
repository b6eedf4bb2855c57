#pragma once

#include "board/placements.h"
#include "engine/engine.h"

namespace vexa {

// What the next press would do, found without doing it.
struct NextStep {
    // AllEntered, Refused, Deduced or SearchNext: how the press would end.
    PressResult::End end = PressResult::End::None;
    // Deduced: the cell of the first digit the press would write; Refused:
    // the cell it would refuse; -1 otherwise.
    int cell = -1;
    // Deduced: that digit, the rule and unit that give it and the level of
    // the press.
    CellReason reason;
    friend bool operator==(const NextStep&, const NextStep&) = default;
};

// Presses with `values` on the side and puts the engine back as it was:
// the board, its flags and levels, the latest press's candidates and logs
// are all as before, and the record is never touched (a press writes only
// its state; the search, which writes the record, is not run).
NextStep PeekNextStep(Engine& engine, const CellValues& values);

}  // namespace vexa
