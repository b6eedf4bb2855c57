// The candidates a press leaves, and the pair that ruled each digit out.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

struct PressCandidatesTest : ::testing::Test {
    testing::TempDir dir;
    testing::FakeView view;
    std::unique_ptr<AnalysisPresenter> engine = std::make_unique<AnalysisPresenter>(view, dir / "kaito.txt");

    // Presses until a press ends at `level`, at most `presses` times;
    // returns whether it did.
    bool PressUntilLevel(int level, int presses) {
        for (int i = 0; i < presses; ++i) {
            engine->Press();
            if (engine->engine().lastPress().end == PressResult::End::Deduced &&
                engine->engine().board().solveLevel == level) {
                return true;
            }
        }
        return false;
    }
    bool NoCandidatesAnywhere() const {
        for (int k = 0; k < kCellCount; ++k) {
            if (engine->engine().CandidatesAfterPress(k) != 0 ||
                engine->engine().PairEliminatedInPress(k) != 0)
                return false;
        }
        return true;
    }
};

bool SameUnit(int a, int b) {
    return a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3);
}

int BoxOf(int cell) { return 3 * (cell / 27) + cell % 9 / 3; }

bool InUnit(int cell, PairUnit kind, int unit) {
    switch (kind) {
        case PairUnit::Row:
            return cell / 9 == unit;
        case PairUnit::Column:
            return cell % 9 == unit;
        case PairUnit::Box:
            break;
    }
    return BoxOf(cell) == unit;
}

TEST_F(PressCandidatesTest, NoneBeforeTheFirstPressNorAfterClearingOrARefusedPress) {
    view.Type(testing::kLadderPuzzle);
    EXPECT_FALSE(engine->engine().hasPressCandidates());
    EXPECT_TRUE(NoCandidatesAnywhere());

    engine->Press();
    EXPECT_TRUE(engine->engine().hasPressCandidates());
    EXPECT_FALSE(NoCandidatesAnywhere());

    engine->ClearBoard();
    EXPECT_FALSE(engine->engine().hasPressCandidates());
    EXPECT_TRUE(NoCandidatesAnywhere());
    EXPECT_TRUE(engine->engine().lastPressEliminations().entries().empty());

    view.Type(testing::kLadderPuzzle);
    engine->Press();
    view.cellTexts[0] = "12";
    engine->Press();
    ASSERT_EQ(engine->engine().lastPress().end, PressResult::End::Refused);
    EXPECT_FALSE(engine->engine().hasPressCandidates());
    EXPECT_TRUE(NoCandidatesAnywhere());
}

// On a fresh board the first press's flags come from the givens alone, and
// the digits it wrote are taken off their neighbours: what is left is every
// digit that no value of the row, column or box holds after the press.
TEST_F(PressCandidatesTest, AfterASinglesPressEachEmptyCellKeepsTheDigitsItsUnitsLack) {
    view.Type(testing::kLadderPuzzle);
    engine->Press();
    ASSERT_EQ(engine->engine().board().solveLevel, 0);
    ASSERT_FALSE(engine->engine().lastPressPlacements().entries().empty());
    const auto& cells = engine->engine().board().cells;
    int emptyCells = 0;
    for (int k = 0; k < kCellCount; ++k) {
        if (cells[k].value != 0) {
            EXPECT_EQ(engine->engine().CandidatesAfterPress(k), 0) << "filled cell " << k;
            continue;
        }
        ++emptyCells;
        DigitMask expected = kAllDigitsMask;
        for (int other = 0; other < kCellCount; ++other) {
            if (other != k && SameUnit(k, other) && IsDigit(cells[other].value)) {
                expected &= static_cast<DigitMask>(~DigitBit(cells[other].value));
            }
        }
        EXPECT_EQ(engine->engine().CandidatesAfterPress(k), expected) << "cell " << k;
        EXPECT_EQ(engine->engine().PairEliminatedInPress(k), 0) << "no pair rule ran, cell " << k;
    }
    EXPECT_GT(emptyCells, 0);
}

// Each noted elimination is a flag the press set, once, by a pair that
// holds: two cells of the named unit whose two digits are still candidates
// there. A pair narrows its own two cells; a box pair on one line also
// clears its two digits from the rest of that line.
void ExpectEliminationsHold(const Engine& engine) {
    const auto& cells = engine.board().cells;
    std::set<std::pair<int, int>> seen;
    std::array<DigitMask, kCellCount> union_{};
    for (const PairElimination& e : engine.lastPressEliminations().entries()) {
        SCOPED_TRACE(::testing::Message() << "cell " << int{e.cell} << " digit " << int{e.digit});
        EXPECT_TRUE(seen.insert({e.cell, e.digit}).second) << "noted twice";
        EXPECT_FALSE(IsCandidate(cells[e.cell], e.digit));
        union_[e.cell] |= DigitBit(e.digit);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(InUnit(e.pairCells[i], e.unitKind, e.unit));
            for (int d : e.pairDigits) EXPECT_TRUE(IsCandidate(cells[e.pairCells[i]], d));
        }
        EXPECT_NE(e.pairCells[0], e.pairCells[1]);
        EXPECT_LT(e.pairDigits[0], e.pairDigits[1]);
        const bool inPair = e.cell == e.pairCells[0] || e.cell == e.pairCells[1];
        const bool pairDigit = e.digit == e.pairDigits[0] || e.digit == e.pairDigits[1];
        if (inPair) {
            EXPECT_FALSE(pairDigit);
        } else {
            EXPECT_EQ(e.unitKind, PairUnit::Box) << "only a box pair reaches beyond its cells";
            EXPECT_TRUE(pairDigit);
            EXPECT_NE(BoxOf(e.cell), e.unit);
        }
    }
    for (int k = 0; k < kCellCount; ++k) {
        const DigitMask expected = cells[k].value == 0 ? union_[k] : DigitMask{0};
        EXPECT_EQ(engine.PairEliminatedInPress(k), expected) << "cell " << k;
        EXPECT_EQ(engine.CandidatesAfterPress(k) & expected, 0) << "cell " << k;
    }
}

TEST_F(PressCandidatesTest, APairPressNotesEachFlagItSetWithItsPair) {
    view.Type(testing::kLadderPuzzle);
    ASSERT_TRUE(PressUntilLevel(1, 10));
    EXPECT_FALSE(engine->engine().lastPressEliminations().entries().empty());
    ExpectEliminationsHold(engine->engine());

    // A level-0 press runs no pair rule: the notes of the last one are gone.
    ASSERT_TRUE(PressUntilLevel(0, 1));
    EXPECT_TRUE(engine->engine().lastPressEliminations().entries().empty());

    ASSERT_TRUE(PressUntilLevel(2, 10));
    ExpectEliminationsHold(engine->engine());
    bool boxPair = false;
    for (const PairElimination& e : engine->engine().lastPressEliminations().entries())
        boxPair |= e.unitKind == PairUnit::Box;
    EXPECT_TRUE(boxPair) << "a level-2 press rests on a box pair";
}

// The whole grid's candidates at once are each cell's: before any press,
// after every press of a ladder through levels 0 to 2 up to the full grid,
// and after clearing.
TEST_F(PressCandidatesTest, AllCellsAtOnceAgreeWithEachCell) {
    auto expectAgree = [&](const char* when) {
        std::array<DigitMask, kCellCount> all{};
        all.fill(0xFFFF);
        engine->engine().CandidatesAfterPress(all);
        for (int k = 0; k < kCellCount; ++k)
            EXPECT_EQ(all[k], engine->engine().CandidatesAfterPress(k)) << when << ", cell " << k;
    };
    view.Type(testing::kLadderPuzzle);
    expectAgree("before any press");
    bool sawCandidates = false;
    for (int press = 0; press < 82 && engine->engine().lastPress().end != PressResult::End::AllEntered;
         ++press) {
        engine->Press();
        sawCandidates |= engine->engine().hasPressCandidates();
        expectAgree("after a press");
    }
    EXPECT_TRUE(sawCandidates);
    engine->ClearBoard();
    expectAgree("after clearing");
}

}  // namespace
}  // namespace vexa
