/*
 * Builds the sentences that explain a placed digit, a hint or an eliminated candidate, in Japanese
 * or English. Each text is a pair of patterns: Texts::In picks the language and Fill puts the
 * arguments in place of the numbered marks. CellName and UnitName turn 0-based indexes into the
 * 1-based names that longer sentences take as arguments. ReasonText and HintText share
 * RuleSentence, so both word a rule alike, and each adds its own note on the level.
 */
#include "presentation/reason_texts.h"

#include <initializer_list>
#include <string_view>

namespace vexa {
namespace {

struct Texts {
    std::string_view japanese;
    std::string_view english;
    std::string_view In(Language language) const {
        return language == Language::English ? english : japanese;
    }
};

constexpr Texts kCell{"%1 行 %2 列", "row %1, column %2"};
constexpr Texts kRow{"%1 行目", "row %1"};
constexpr Texts kColumn{"%1 列目", "column %1"};
constexpr Texts kBox{"%1 番目のブロック", "box %1"};
constexpr Texts kNaked{"このマスに残った候補は %1 だけです。", "%1 is the only candidate left in this cell."};
constexpr Texts kRowSingle{"%1 行目で %2 が入るマスはここだけです。",
                           "In row %1, this is the only cell where %2 fits."};
constexpr Texts kColumnSingle{"%1 列目で %2 が入るマスはここだけです。",
                              "In column %1, this is the only cell where %2 fits."};
constexpr Texts kBoxSingle{"%1 番目のブロックで %2 が入るマスはここだけです。",
                           "In box %1, this is the only cell where %2 fits."};
constexpr Texts kPlacedAt{"（解法レベル %1 で確定）", " (placed at solve level %1)"};
// The marks are numbered because the languages order them differently: Japanese names the cell
// first, English the digit, from one argument list.
constexpr Texts kGoesIn{"%1に %2 が入ります。", "%2 goes in %1."};
constexpr Texts kFoundAt{"（解法レベル %1 で見つかります）", " (found at solve level %1)"};
constexpr Texts kSearchNext{"レベル 0〜2 で決まるマスはありません。次の解析はレベル 3 の全探索です。",
                            "No cell is settled at levels 0 to 2: the next press runs the level 3 search."};
constexpr Texts kEliminated{"%1 を除外: %2の %3 と %4 は %5・%6 の 2 マスにしか入りません（隠れペア）。",
                            "%1 ruled out: in %2, %3 and %4 can only go in %5 and %6 (a hidden pair)."};

// `pattern` with %1, %2, ... replaced by the arguments in order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string text;
    text.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The mark's 0-based argument index: '1' gives 0. A character below '1' becomes a huge
        // unsigned value, and the pattern's last character gets 9; both fail the bound below, as
        // no call here passes more than six arguments, and the character is then copied as text.
        const std::size_t index = i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : 9;
        if (pattern[i] == '%' && index < arguments.size()) {
            text += *(arguments.begin() + index);
            // Steps over the digit too. Inserted text is not scanned again, so a '%' in an
            // argument stays as it is.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string Number(int n) { return std::to_string(n); }

}  // namespace

std::string CellName(int cell, Language language) {
    // Cells count row by row: cell 22 gives 22 / 9 + 1 = 3 and 22 % 9 + 1 = 5, so row 3, column 5.
    return Fill(kCell.In(language), {Number(cell / 9 + 1), Number(cell % 9 + 1)});
}

std::string UnitName(PairUnit kind, int unit, Language language) {
    const Texts& name = kind == PairUnit::Row ? kRow : kind == PairUnit::Column ? kColumn : kBox;
    return Fill(name.In(language), {Number(unit + 1)});
}

namespace {

// The sentence of the rule that gives `reason`'s digit, without its level.
std::string RuleSentence(const CellReason& reason, Language language) {
    const std::string digit = Number(reason.digit);
    const std::string unit = Number(reason.unit + 1);
    switch (reason.rule) {
        case SingleRule::Naked:
            return Fill(kNaked.In(language), {digit});
        case SingleRule::Row:
            return Fill(kRowSingle.In(language), {unit, digit});
        case SingleRule::Column:
            return Fill(kColumnSingle.In(language), {unit, digit});
        case SingleRule::Box:
            return Fill(kBoxSingle.In(language), {unit, digit});
    }
    return {};
}

}  // namespace

std::string ReasonText(const CellReason& reason, Language language) {
    if (!reason.known()) return {};
    return RuleSentence(reason, language) + Fill(kPlacedAt.In(language), {Number(reason.level)});
}

std::string HintText(const NextStep& next, Language language) {
    switch (next.end) {
        case PressResult::End::Deduced:
            return Fill(kGoesIn.In(language), {CellName(next.cell, language), Number(next.reason.digit)}) +
                   "\n" + RuleSentence(next.reason, language) +
                   Fill(kFoundAt.In(language), {Number(next.reason.level)});
        case PressResult::End::SearchNext:
            return std::string(kSearchNext.In(language));
        case PressResult::End::Refused:
            return std::string(MessagePattern(MessageId::OutOfRange, language));
        case PressResult::End::AllEntered:
            return std::string(MessagePattern(MessageId::AllEntered, language));
        default:
            return {};
    }
}

std::string EliminationText(const PairElimination& e, Language language) {
    // The arguments follow the pattern's numbers: digit, unit, the pair's two digits, its two
    // cells. The temporary strings behind the views last until Fill returns, and it has copied
    // them by then.
    return Fill(
        kEliminated.In(language),
        {Number(e.digit), UnitName(e.unitKind, e.unit, language), Number(e.pairDigits[0]),
         Number(e.pairDigits[1]), CellName(e.pairCells[0], language), CellName(e.pairCells[1], language)});
}

}  // namespace vexa
