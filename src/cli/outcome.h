#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cli/puzzle_driver.h"

namespace vexa::cli {

// How a puzzle's run ended, in the words of the reports.
enum class PuzzleEnd {
    Complete,    // a press found every cell filled
    Solved,      // the search found at least one solution
    NoSolution,  // the search found none
    Overflow,    // a row had more than 2500 fillings
    Refused,     // a box held a number outside 0..9
    PressLimit,  // --presses ran out first
    Stopped,     // the search stopped at --max-solutions, or the run was interrupted
};
inline constexpr std::array<PuzzleEnd, 7> kAllPuzzleEnds = {
    PuzzleEnd::Complete, PuzzleEnd::Solved,     PuzzleEnd::NoSolution, PuzzleEnd::Overflow,
    PuzzleEnd::Refused,  PuzzleEnd::PressLimit, PuzzleEnd::Stopped};

PuzzleEnd Classify(const PuzzleOutcome& outcome);
// A short keyword for machines ("complete", "no-solution", ...).
std::string_view Keyword(PuzzleEnd end);
// A sentence for people, e.g. "solved by search, 2 solutions".
std::string DescribeOutcome(const PuzzleOutcome& outcome);

}  // namespace vexa::cli
