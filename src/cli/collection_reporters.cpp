/*
 * Reports whole puzzles, as CSV lines or as a table of counts. CsvReporter writes its line as soon
 * as a puzzle ends, so the lines stand in the order of the calls. SummaryReporter writes nothing
 * before EndRun: EndPuzzle and Absorb add to m_counts, so batches must be absorbed before then.
 */
#include "cli/collection_reporters.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vexa::cli {

void CsvReporter::BeginRun() {
    m_out << "puzzle,givens,presses,levels,problem_level,outcome,solutions,overflow_row\n";
}

void CsvReporter::EndPuzzle(int puzzleNumber, const PuzzleOutcome& outcome, const Engine&) {
    const PuzzleEnd end = Classify(outcome);
    m_out << puzzleNumber << ',' << outcome.givens << ',' << outcome.presses << ',';
    for (std::size_t i = 0; i < outcome.levels.size(); ++i) {
        if (i > 0) m_out << ' ';
        m_out << outcome.levels[i];
    }
    m_out << ',' << outcome.problemLevel << ',' << Keyword(end) << ',';
    const bool searched = outcome.lastEnd == PressResult::End::Searched;
    // A stopped puzzle shows a count only if its last press ended as Searched. Where no count is
    // written the comma still is, so the line keeps its eight fields.
    if (end == PuzzleEnd::Solved || end == PuzzleEnd::NoSolution || (end == PuzzleEnd::Stopped && searched)) {
        m_out << outcome.solutions;
    }
    m_out << ',';
    if (end == PuzzleEnd::Overflow) m_out << outcome.overflowRow;
    m_out << '\n';
}

void SummaryReporter::EndPuzzle(int, const PuzzleOutcome& outcome, const Engine&) {
    // The enum value picks the column, and EndRun heads column i with kAllPuzzleEnds[i], so that
    // array must list the outcomes in the order of their values.
    const auto end = static_cast<std::size_t>(Classify(outcome));
    const auto level = static_cast<std::size_t>(std::clamp(outcome.problemLevel, 0, 3));
    ++m_counts[level][end];
}

void SummaryReporter::Absorb(const RunReporter& batch) {
    const auto* summary = dynamic_cast<const SummaryReporter*>(&batch);
    if (summary == nullptr) return;
    for (std::size_t level = 0; level < m_counts.size(); ++level) {
        for (std::size_t end = 0; end < kAllPuzzleEnds.size(); ++end) {
            m_counts[level][end] += summary->m_counts[level][end];
        }
    }
}

void SummaryReporter::EndRun() {
    constexpr int kWidth = 13;
    auto cell = [&](std::string_view text) {
        char padded[32];
        // The precision bounds the read, as a string_view need not end in a null. "total" comes
        // out after eight spaces.
        std::snprintf(padded, sizeof padded, "%*.*s", kWidth, static_cast<int>(text.size()), text.data());
        m_out << padded;
    };
    cell("problem level");
    for (PuzzleEnd end : kAllPuzzleEnds) cell(Keyword(end));
    cell("total");
    m_out << '\n';

    std::array<std::int64_t, kAllPuzzleEnds.size() + 1> columnTotals{};
    for (std::size_t level = 0; level < m_counts.size(); ++level) {
        cell(std::to_string(level));
        std::int64_t rowTotal = 0;
        for (std::size_t end = 0; end < kAllPuzzleEnds.size(); ++end) {
            cell(std::to_string(m_counts[level][end]));
            rowTotal += m_counts[level][end];
            columnTotals[end] += m_counts[level][end];
        }
        cell(std::to_string(rowTotal));
        columnTotals.back() += rowTotal;
        m_out << '\n';
    }
    cell("total");
    for (std::int64_t total : columnTotals) cell(std::to_string(total));
    m_out << '\n';
}

}  // namespace vexa::cli
