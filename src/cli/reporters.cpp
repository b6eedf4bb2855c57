#include "cli/reporters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <string>

#include "cli/outcome.h"
#include "engine/text_conversion.h"

namespace vexa::cli {
namespace {

std::string_view RuleKeyword(SingleRule rule) {
    switch (rule) {
        case SingleRule::Naked:
            return "naked";
        case SingleRule::Row:
            return "row";
        case SingleRule::Column:
            return "column";
        case SingleRule::Box:
            break;
    }
    return "box";
}

}  // namespace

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
    m_out << "],\"solveLevel\":" << board.solveLevel << ",\"problemLevel\":" << board.problemLevel
          << ",\"cells\":[";
    // The two grids of a press line are built in a buffer of their own and
    // written in one piece: a press line is mostly these 162 short items.
    std::array<char, kCellCount * 13> grid;  // "%d" of any value, and a comma
    std::size_t length = 0;
    for (int k = 0; k < kCellCount; ++k) {
        if (k > 0) grid[length++] = ',';
        const std::int32_t value = board.cells[k].value;
        if (value >= 0 && value <= 9) {
            grid[length++] = static_cast<char>('0' + value);
        } else {
            const IntText text = FormatAnyInt(value);
            std::copy_n(text.chars, text.length, &grid[length]);
            length += text.length;
        }
    }
    m_out << std::string_view(grid.data(), length);
    m_out << "],\"placements\":[";
    bool first = true;
    for (const Placement& placement : engine.lastPressPlacements().entries()) {
        if (!first) m_out << ',';
        first = false;
        m_out << "{\"cell\":" << int{placement.cell} << ",\"digit\":" << int{placement.digit}
              << ",\"rule\":\"" << RuleKeyword(placement.rule) << "\",\"unit\":";
        if (placement.rule == SingleRule::Naked) {
            m_out << "null";  // a naked single belongs to no unit
        } else {
            m_out << int{placement.unit};
        }
        m_out << '}';
    }
    // The digits each cell can still take, ascending; "" for a filled cell.
    // Digits need no escaping in a JSON string.
    m_out << "],\"candidates\":[";
    std::array<DigitMask, kCellCount> candidates;
    engine.CandidatesAfterPress(candidates);
    length = 0;
    for (int k = 0; k < kCellCount; ++k) {
        if (k > 0) grid[length++] = ',';
        grid[length++] = '"';
        for (unsigned digits = candidates[k]; digits != 0; digits &= digits - 1)
            grid[length++] = static_cast<char>('0' + std::countr_zero(digits));
        grid[length++] = '"';
    }
    m_out << std::string_view(grid.data(), length);
    m_out << "]}\n";
}

void TextReporter::BeginPuzzle(int puzzleNumber, PuzzleOrigin origin) {
    m_out << "puzzle " << puzzleNumber << " (" << m_set.sources[origin.source];
    if (origin.line > 0) m_out << ':' << static_cast<std::int64_t>(origin.line);
    m_out << ")\n";
}

void TextReporter::OnMessage(std::string_view text) {
    m_out << "  message: " << MessageIn(m_language, text) << '\n';
}

void TextReporter::EndPuzzle(int puzzleNumber, const PuzzleOutcome& outcome, const Engine& engine) {
    const Board& board = engine.board();
    // The grid is built in a buffer of its own and written in one piece:
    // some 200 short items otherwise. A row is at most 9 * 12 characters
    // ("%d" of any value and a space) plus the borders and the line end.
    std::array<char, 11 * (9 * 12 + 8) + 2 * 24> grid;
    std::size_t length = 0;
    const auto put = [&](std::string_view text) {
        std::copy(text.begin(), text.end(), &grid[length]);
        length += text.size();
    };
    for (int r = 0; r < 9; ++r) {
        if (r == 3 || r == 6) put("  ------+-------+------\n");
        put(" ");
        for (int c = 0; c < 9; ++c) {
            if (c == 3 || c == 6) put(" |");
            const std::int32_t v = board.cells[9 * r + c].value;
            grid[length++] = ' ';
            if (v == 0) {
                grid[length++] = '.';
            } else if (IsDigit(v)) {
                grid[length++] = static_cast<char>('0' + v);
            } else {
                const IntText text = FormatAnyInt(v);
                put(text.view());
            }
        }
        grid[length++] = '\n';
    }
    m_out << std::string_view(grid.data(), length);
    m_out << "puzzle " << puzzleNumber << ": " << outcome.presses
          << (outcome.presses == 1 ? " press" : " presses") << ", levels";
    for (char level : outcome.levels) m_out << ' ' << level;
    m_out << ", problem level " << outcome.problemLevel << ": " << DescribeOutcome(outcome) << "\n\n";
}

}  // namespace vexa::cli
