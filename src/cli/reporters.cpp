#include "cli/reporters.h"

#include <cstdio>
#include <string>

#include "ui/text_conversion.h"

namespace vexa::cli {

void JsonReporter::BeginPress(int puzzleNumber, int press) {
    m_out << "{\"puzzle\":" << puzzleNumber << ",\"press\":" << press << ",\"messages\":[";
    m_firstMessage = true;
}

void JsonReporter::OnMessage(std::string_view text) {
    if (!m_firstMessage) m_out << ',';
    m_firstMessage = false;
    m_out.JsonString(text);
}

void JsonReporter::EndPress(const Engine& engine) {
    const Board& board = engine.board();
    m_out << "],\"solveLevel\":" << board.m_solveLevel << ",\"problemLevel\":" << board.m_problemLevel
          << ",\"cells\":[";
    for (int k = 0; k < kCellCount; ++k) {
        if (k > 0) m_out << ',';
        m_out << board.m_cells[k].value;
    }
    m_out << "]}\n";
}

void TextReporter::BeginPuzzle(int puzzleNumber, const Puzzle& puzzle) {
    m_out << "puzzle " << puzzleNumber << " (" << m_set.sources[puzzle.source];
    if (puzzle.line > 0) m_out << ':' << static_cast<std::int64_t>(puzzle.line);
    m_out << ")\n";
}

void TextReporter::OnMessage(std::string_view text) { m_out << "  message: " << text << '\n'; }

void TextReporter::EndPuzzle(int puzzleNumber, const PuzzleOutcome& outcome, const Engine& engine) {
    const Board& board = engine.board();
    for (int r = 0; r < 9; ++r) {
        if (r == 3 || r == 6) m_out << "  ------+-------+------\n";
        m_out << ' ';
        for (int c = 0; c < 9; ++c) {
            if (c == 3 || c == 6) m_out << " |";
            const std::int32_t v = board.m_cells[9 * r + c].value;
            m_out << ' ';
            if (v == 0) {
                m_out << '.';
            } else {
                m_out << FormatInt(v).view();
            }
        }
        m_out << '\n';
    }
    m_out << "puzzle " << puzzleNumber << ": " << outcome.presses << (outcome.presses == 1 ? " press" : " presses")
          << ", levels";
    for (char level : outcome.levels) m_out << ' ' << level;
    m_out << ", problem level " << outcome.problemLevel << ": " << DescribeOutcome(outcome) << "\n\n";
}

std::string DescribeOutcome(const PuzzleOutcome& outcome) {
    using End = PressResult::End;
    char text[128];
    switch (outcome.lastEnd) {
        case End::AllEntered: return "complete";
        case End::Refused:
            std::snprintf(text, sizeof text, "refused: row %d column %d holds a number outside 0 to 9",
                          outcome.refusedCell / 9 + 1, outcome.refusedCell % 9 + 1);
            return text;
        case End::Searched:
            if (outcome.overflowRow >= 0) {
                std::snprintf(text, sizeof text, "search gave up: row %d has more than 2500 fillings",
                              outcome.overflowRow + 1);
                return text;
            }
            if (!outcome.solved) return "no solution";
            std::snprintf(text, sizeof text, "solved by search, %lld %s", static_cast<long long>(outcome.solutions),
                          outcome.solutions == 1 ? "solution" : "solutions");
            return text;
        case End::Deduced:
        case End::None: break;
    }
    std::snprintf(text, sizeof text, "stopped after %d %s", outcome.presses, outcome.presses == 1 ? "press" : "presses");
    return text;
}

}  // namespace vexa::cli
