/*
 * Reduces the record of a puzzle's run to a single end, then words that end for machines or for
 * people. Classify holds the order in which the conditions count, and DescribeOutcome builds on
 * it, so that keyword and sentence agree. The sentence adds the numbers that belong to the end,
 * such as a row, a count of solutions or a count of presses.
 */
#include "cli/outcome.h"

#include <cstdio>

namespace vexa::cli {

PuzzleEnd Classify(const PuzzleOutcome& outcome) {
    // An interruption outranks whatever the last press reported, even a search that had found
    // solutions.
    if (outcome.interrupted) return PuzzleEnd::Stopped;
    switch (outcome.lastEnd) {
        case PressResult::End::AllEntered:
            return PuzzleEnd::Complete;
        case PressResult::End::Refused:
            return PuzzleEnd::Refused;
        case PressResult::End::Searched:
            // The order matters: a search stopped at its limit has usually found solutions as
            // well, and must read as Stopped, not Solved. Solved and NoSolution are left for
            // searches that neither overflowed nor were stopped.
            if (outcome.overflowRow >= 0) return PuzzleEnd::Overflow;
            if (outcome.stopped) return PuzzleEnd::Stopped;
            return outcome.solved ? PuzzleEnd::Solved : PuzzleEnd::NoSolution;
        case PressResult::End::Deduced:
        case PressResult::End::SearchNext:  // never the end of a run: the search follows at once
        case PressResult::End::None:
            break;
    }
    // The last press left the puzzle open, or there was no press at all: the presses ran out.
    return PuzzleEnd::PressLimit;
}

std::string_view Keyword(PuzzleEnd end) {
    switch (end) {
        case PuzzleEnd::Complete:
            return "complete";
        case PuzzleEnd::Solved:
            return "solved";
        case PuzzleEnd::NoSolution:
            return "no-solution";
        case PuzzleEnd::Overflow:
            return "overflow";
        case PuzzleEnd::Refused:
            return "refused";
        case PuzzleEnd::Stopped:
            return "stopped";
        case PuzzleEnd::PressLimit:
            break;
    }
    return "press-limit";
}

std::string DescribeOutcome(const PuzzleOutcome& outcome) {
    char text[128];
    switch (Classify(outcome)) {
        case PuzzleEnd::Complete:
            return "complete";
        case PuzzleEnd::Refused:
            // Cells count row by row from 0, and the text shows rows and columns from 0 as well:
            // cell 17 is row 1 column 8.
            std::snprintf(text, sizeof text, "refused: row %d column %d holds a number outside 0 to 9",
                          outcome.refusedCell / 9, outcome.refusedCell % 9);
            return text;
        case PuzzleEnd::Overflow:
            std::snprintf(text, sizeof text, "search gave up: row %d has more than 2500 fillings",
                          outcome.overflowRow);
            return text;
        case PuzzleEnd::NoSolution:
            return "no solution";
        case PuzzleEnd::Solved:
            // The cast makes the count match %lld whatever type the platform uses for 64-bit
            // integers.
            std::snprintf(text, sizeof text, "solved by search, %lld %s",
                          static_cast<long long>(outcome.solutions),
                          outcome.solutions == 1 ? "solution" : "solutions");
            return text;
        case PuzzleEnd::Stopped:
            // Stopped covers two cases. When the last press ended in a search, its solutions are
            // the useful count; otherwise the run was interrupted between searches, and only the
            // presses can be told.
            if (outcome.lastEnd == PressResult::End::Searched) {
                std::snprintf(text, sizeof text, "search stopped after %lld %s",
                              static_cast<long long>(outcome.solutions),
                              outcome.solutions == 1 ? "solution" : "solutions");
            } else {
                std::snprintf(text, sizeof text, "interrupted after %d %s", outcome.presses,
                              outcome.presses == 1 ? "press" : "presses");
            }
            return text;
        case PuzzleEnd::PressLimit:
            break;
    }
    std::snprintf(text, sizeof text, "stopped after %d %s", outcome.presses,
                  outcome.presses == 1 ? "press" : "presses");
    return text;
}

}  // namespace vexa::cli
