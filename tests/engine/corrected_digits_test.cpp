// Presses after the user removed, changed or retyped digits the board held:
// they must end exactly as on a fresh board showing the same boxes, while a
// press after digits were only added keeps every elimination made before.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "support/boards.h"
#include "support/fake_view.h"
#include "support/puzzle_lines.h"
#include "support/reference_solver.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

// What one press showed: the boxes, the messages and the solving level.
struct PressView {
    std::array<std::string, 81> cells;
    std::vector<std::string> messages;
    int solveLevel = 0;
    bool operator==(const PressView&) const = default;
};

// Presses until the grid is full, a press is refused or the search has run
// (at most 82 presses), noting what each press showed.
std::vector<PressView> PressToTheEnd(AnalysisPresenter& engine, testing::FakeView& view) {
    std::vector<PressView> presses;
    for (int n = 0; n < 82; ++n) {
        view.messages.clear();
        engine.Press();
        presses.push_back({view.cellTexts, view.messages, engine.engine().board().solveLevel});
        if (engine.engine().lastPress().end != PressResult::End::Deduced) break;
    }
    return presses;
}

// A digit for open cell k that its givens allow but the solution does not
// hold, or 0 when every digit the givens allow is the solution's.
char WrongButAllowedDigit(const std::string& puzzle, const std::string& solution, int k) {
    for (char d = '1'; d <= '9'; ++d) {
        if (d == solution[k]) continue;
        std::string tried = puzzle;
        tried[k] = d;
        bool clash = false;
        for (int j = 0; j < 81 && !clash; ++j) {
            const bool peer =
                j != k && (j / 9 == k / 9 || j % 9 == k % 9 || (j / 27 == k / 27 && j % 9 / 3 == k % 9 / 3));
            clash = peer && tried[j] == d;
        }
        if (!clash) return d;
    }
    return 0;
}

enum class Edit { RemoveEverythingButThePuzzle, ChangeTheWrongDigit, TypeAnotherPuzzle };

void PrintTo(Edit edit, std::ostream* out) {
    *out << (edit == Edit::RemoveEverythingButThePuzzle ? "RemoveEverythingButThePuzzle"
             : edit == Edit::ChangeTheWrongDigit        ? "ChangeTheWrongDigit"
                                                        : "TypeAnotherPuzzle");
}

struct CorrectedDigitsTest : ::testing::TestWithParam<Edit> {
    testing::TempDir dir;
};

// The user types a puzzle with one wrong digit, presses three times, then
// edits the boxes; every later press must show what a fresh board given the
// edited boxes shows.
TEST_P(CorrectedDigitsTest, PressesAfterTheEditEndAsOnAFreshBoard) {
    const std::vector<std::string> puzzles = testing::ReadPuzzleLines("17_clue_sample.txt");
    for (std::size_t i = 0; i + 1 < puzzles.size(); ++i) {
        SCOPED_TRACE("puzzle " + std::to_string(i + 1));
        const std::string& puzzle = puzzles[i];
        const std::string solution = testing::ReferenceSolver(puzzle).SortedSolutions(1).at(0);
        const int wrongCell = static_cast<int>(puzzle.find('.'));
        const char wrong = WrongButAllowedDigit(puzzle, solution, wrongCell);
        ASSERT_NE(wrong, 0);

        testing::FakeView used;
        const auto usedEngine = std::make_unique<AnalysisPresenter>(used, dir / "used.txt");
        std::string typed = puzzle;
        typed[wrongCell] = wrong;
        used.Type(typed);
        for (int n = 0; n < 3; ++n) usedEngine->Press();

        switch (GetParam()) {
            case Edit::RemoveEverythingButThePuzzle:
                used.Type(puzzle);
                break;
            case Edit::ChangeTheWrongDigit:
                used.cellTexts[static_cast<std::size_t>(wrongCell)] = std::string(1, solution[wrongCell]);
                break;
            case Edit::TypeAnotherPuzzle:
                used.Type(puzzles[i + 1]);
                break;
        }
        testing::FakeView fresh;
        fresh.cellTexts = used.cellTexts;
        const auto freshEngine = std::make_unique<AnalysisPresenter>(fresh, dir / "fresh.txt");

        const std::vector<PressView> expected = PressToTheEnd(*freshEngine, fresh);
        EXPECT_EQ(PressToTheEnd(*usedEngine, used), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, CorrectedDigitsTest,
                         ::testing::Values(Edit::RemoveEverythingButThePuzzle, Edit::ChangeTheWrongDigit,
                                           Edit::TypeAnotherPuzzle));

// Digits only added, by the press or by the user, leave every flag sound:
// the eliminations of earlier presses stay in force. The ladder puzzle's
// presses reach levels 0, 1 and 2, so its flags include pair eliminations.
TEST(AddedDigitsTest, KeepTheFlagsOfEarlierPresses) {
    testing::TempDir dir;
    const std::string puzzle(testing::kLadderPuzzle);
    const std::string solution = testing::ReferenceSolver(puzzle).SortedSolutions(1).at(0);
    testing::FakeView view;
    const auto engine = std::make_unique<AnalysisPresenter>(view, dir / "kaito.txt");
    view.Type(puzzle);
    // Presses 6 and 8 reach levels 1 and 2: the flags then hold pair
    // eliminations.
    for (int press = 1; press <= 8; ++press) engine->Press();
    ASSERT_EQ(engine->engine().board().solveLevel, 2);
    for (int added = 80; added >= 0; --added) {
        if (!view.cellTexts[static_cast<std::size_t>(added)].empty()) continue;
        SCOPED_TRACE("cell " + std::to_string(added) + " added");
        const Board before = engine->engine().board();
        view.cellTexts[static_cast<std::size_t>(added)] = std::string(1, solution[added]);
        engine->Press();
        for (int k = 0; k < 81; ++k) {
            for (int d = 0; d < 9; ++d) {
                if (before.cells[k].excluded[d]) {
                    EXPECT_EQ(engine->engine().board().cells[k].excluded[d], 1) << k << ' ' << d;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vexa
