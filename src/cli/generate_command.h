#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "generator/generator.h"

namespace vexa::cli {

// How generated puzzles are written: the puzzle lines alone, or with their
// grading as CSV or JSON.
enum class GenerateFormat { Lines, Csv, Json };

struct GenerateRequest {
    long count = 1;
    GeneratorOptions options;
    GenerateFormat format = GenerateFormat::Lines;
    // How long the search for one puzzle may take before the run stops.
    std::chrono::steady_clock::duration giveUpAfter = std::chrono::seconds(60);
    // Threads making puzzles; the puzzles are the same whatever the number.
    int jobs = 1;
};

// The exit status of a run that stopped because a puzzle took too long.
inline constexpr int kExitGaveUp = 3;

// Makes the puzzles 1..count of the request and writes each as soon as it
// is made: with GenerateFormat::Lines one line of 81 characters ('1'-'9' a
// given, '.' an empty cell); with Csv a header line, then per puzzle
//   puzzle,grid,givens,presses,levels,problem_level,outcome,solutions
// and with Json one object per line with the same fields (problemLevel for
// problem_level). levels is the level of each press, space-separated, as in
// the analysis reports ('-' for the press that found the grid full);
// solutions is the search's count, for puzzles of level 3 only.
// Returns 0; kExitGaveUp after saying on `errors` which puzzle could not be
// made in time (the puzzles before it are written); 1 when the output could
// not be written.
int RunGenerate(const GenerateRequest& request, std::FILE* out, std::FILE* errors);

// "none", "rotational", "mirror".
std::optional<Symmetry> ParseSymmetry(std::string_view name);

}  // namespace vexa::cli
