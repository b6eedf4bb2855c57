#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "search/solution_search.h"

namespace vexa::testing {

// Hears a search and keeps what it was told: every progress report, a
// fingerprint of every solution recorded and every loss, in order. Two
// searches that recorded and lost the same solutions in the same order have
// equal fingerprints; when progress comes depends on how a search walks, so
// it is kept apart.
class RecordingObserver final : public SearchObserver {
   public:
    std::vector<SearchProgress> polls;
    std::int64_t recorded = 0;
    std::int64_t lost = 0;
    std::int64_t lossReports = 0;
    std::uint64_t fingerprint = 14695981039346656037ull;  // FNV-1a offset basis
    // When not 0, the search is told to stop once it has found this many
    // solutions.
    std::int64_t stopAtSolution = 0;
    // The search is told to stop at the first report for which this says so.
    std::function<bool(const SearchProgress&)> stopWhen;
    bool keepPolls = true;

    SearchCommand OnProgress(const SearchProgress& progress) override {
        if (keepPolls) polls.push_back(progress);
        const bool atLimit = stopAtSolution > 0 && progress.solutions >= stopAtSolution;
        return atLimit || (stopWhen && stopWhen(progress)) ? SearchCommand::Stop : SearchCommand::Continue;
    }
    void OnSolutionRecorded(const Board& solution) override {
        ++recorded;
        Mix('s');
        for (const Cell& cell : solution.cells) Mix(static_cast<std::uint8_t>(cell.value));
    }
    void OnSolutionsLost(std::int64_t count, std::int64_t lostInSearch, const Board& board) override {
        ++lossReports;
        lost += count;
        Mix('l');
        Mix(static_cast<std::uint8_t>(count));
        Mix(static_cast<std::uint8_t>(lostInSearch));
        for (const Cell& cell : board.cells) Mix(static_cast<std::uint8_t>(cell.value));
    }

   private:
    void Mix(std::uint8_t byte) {
        fingerprint ^= byte;
        fingerprint *= 1099511628211ull;  // FNV-1a prime
    }
};

}  // namespace vexa::testing
