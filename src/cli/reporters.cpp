#include "cli/reporters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <string>

#include "cli/outcome.h"
#include "presentation/box_text.h"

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

// Text put together in fixed storage and written to the output in one
// piece: a grid is some 160 to 200 short items, each a call otherwise.
// `kBytes` must hold the longest text put in.
template <std::size_t kBytes>
class GridText {
   public:
    void Put(char ch) { m_chars[m_length++] = ch; }
    void Put(std::string_view text) {
        std::copy(text.begin(), text.end(), &m_chars[m_length]);
        m_length += text.size();
    }
    // "%d" of the value; a digit without formatting.
    void PutValue(std::int32_t value) {
        if (value >= 0 && value <= 9) {
            Put(static_cast<char>('0' + value));
        } else {
            const IntText text = FormatAnyInt(value);
            Put(text.view());
        }
    }
    std::string_view view() const { return {m_chars.data(), m_length}; }

   private:
    std::array<char, kBytes> m_chars;
    std::size_t m_length = 0;
};

// "%d" of a 32-bit value takes at most 11 characters.
constexpr std::size_t kValueChars = 11;

}  // namespace

void JsonReporter::BeginPress(int puzzleNumber, int press) {
    m_out << "{\"puzzle\":" << puzzleNumber << ",\"press\":" << press << ",\"messages\":[";
    m_firstMessage = true;
}

void JsonReporter::OnMessage(const MessageNote& message) {
    if (!m_firstMessage) m_out << ',';
    m_firstMessage = false;
    m_out.JsonString(ComposeMessage(message, Language::Japanese).view());
}

void JsonReporter::EndPress(const Engine& engine) {
    const Board& board = engine.board();
    m_out << "],\"solveLevel\":" << board.solveLevel << ",\"problemLevel\":" << board.problemLevel
          << ",\"cells\":[";
    GridText<kCellCount*(kValueChars + 1)> cells;  // each value and a comma
    for (int k = 0; k < kCellCount; ++k) {
        if (k > 0) cells.Put(',');
        cells.PutValue(board.cells[k].value);
    }
    m_out << cells.view();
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
    GridText<kCellCount * 12> candidateTexts;  // each up to nine digits, quoted, and a comma
    for (int k = 0; k < kCellCount; ++k) {
        if (k > 0) candidateTexts.Put(',');
        candidateTexts.Put('"');
        for (unsigned digits = candidates[k]; digits != 0; digits &= digits - 1)
            candidateTexts.Put(static_cast<char>('0' + std::countr_zero(digits)));
        candidateTexts.Put('"');
    }
    m_out << candidateTexts.view();
    m_out << "]}\n";
}

void TextReporter::BeginPuzzle(int puzzleNumber, PuzzleOrigin origin) {
    m_out << "puzzle " << puzzleNumber << " (" << m_set.sources[origin.source];
    if (origin.line > 0) m_out << ':' << static_cast<std::int64_t>(origin.line);
    m_out << ")\n";
}

void TextReporter::OnMessage(const MessageNote& message) {
    m_out << "  message: " << ComposeMessage(message, m_language).view() << '\n';
}

void TextReporter::EndPuzzle(int puzzleNumber, const PuzzleOutcome& outcome, const Engine& engine) {
    const Board& board = engine.board();
    // Nine rows of nine values, each after a space, with two borders and
    // the line end; two separator lines.
    GridText<9 * (9 * (kValueChars + 1) + 6) + 2 * 24> grid;
    for (int r = 0; r < 9; ++r) {
        if (r == 3 || r == 6) grid.Put("  ------+-------+------\n");
        grid.Put(' ');
        for (int c = 0; c < 9; ++c) {
            if (c == 3 || c == 6) grid.Put(" |");
            const std::int32_t v = board.cells[9 * r + c].value;
            grid.Put(' ');
            if (v == 0) {
                grid.Put('.');
            } else {
                grid.PutValue(v);
            }
        }
        grid.Put('\n');
    }
    m_out << grid.view();
    m_out << "puzzle " << puzzleNumber << ": " << outcome.presses
          << (outcome.presses == 1 ? " press" : " presses") << ", levels";
    for (char level : outcome.levels) m_out << ' ' << level;
    m_out << ", problem level " << outcome.problemLevel << ": " << DescribeOutcome(outcome) << "\n\n";
}

}  // namespace vexa::cli
