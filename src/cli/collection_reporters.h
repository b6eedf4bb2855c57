#pragma once

#include <array>
#include <cstdint>

#include "cli/outcome.h"
#include "cli/reporters.h"

namespace vexa::cli {

// Reports that ignore single presses and look at whole puzzles.
class PuzzleOnlyReporter : public RunReporter {
   public:
    void BeginPuzzle(int, PuzzleOrigin) override {}
    void BeginPress(int, int) override {}
    void OnMessage(const MessageNote&) override {}
    void EndPress(const Engine&) override {}
};

// One CSV line per puzzle:
// puzzle,givens,presses,levels,problem_level,outcome,solutions,overflow_row
class CsvReporter final : public PuzzleOnlyReporter {
   public:
    explicit CsvReporter(Output& out) : m_out(out) {}
    void BeginRun() override;
    void EndPuzzle(int puzzleNumber, const PuzzleOutcome& outcome, const Engine& engine) override;

   private:
    Output& m_out;
};

// A table of how many puzzles ended at each problem level with each outcome.
class SummaryReporter final : public PuzzleOnlyReporter {
   public:
    explicit SummaryReporter(Output& out) : m_out(out) {}
    void EndPuzzle(int puzzleNumber, const PuzzleOutcome& outcome, const Engine& engine) override;
    void Absorb(const RunReporter& batch) override;
    void EndRun() override;

   private:
    Output& m_out;
    // m_counts[problem level][outcome]; levels 0..3.
    std::array<std::array<std::int64_t, kAllPuzzleEnds.size()>, 4> m_counts{};
};

}  // namespace vexa::cli
