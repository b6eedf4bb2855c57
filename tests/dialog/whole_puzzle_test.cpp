// A whole puzzle loaded, dropped or pasted replaces what the board held: the
// boxes show exactly that puzzle, and no elimination drawn from the digits
// before carries over into it, so its presses end as on a fresh board.
#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "dialog_fixture.h"
#include "engine/engine.h"
#include "presentation/analysis_presenter.h"
#include "support/fake_view.h"
#include "support/puzzle_lines.h"
#include "test_files.h"

namespace vexa::testing {
namespace {

enum class Way { Load, DropText, Paste };

void PrintTo(Way way, std::ostream* out) {
    *out << (way == Way::Load ? "Load" : way == Way::DropText ? "DropText" : "Paste");
}

// The boxes a fresh engine shows once it has pressed `puzzle` to its end
// (the grid full, or the search run).
QStringList FreshEnd(std::string_view puzzle, const QString& recordPath) {
    FakeView view;
    const auto engine = std::make_unique<AnalysisPresenter>(view, recordPath.toStdString());
    view.Type(puzzle);
    for (int n = 0; n < 82; ++n) {
        engine->Press();
        if (engine->engine().lastPress().end != PressResult::End::Deduced) break;
    }
    QStringList texts;
    for (const std::string& text : view.cellTexts) texts << QString::fromStdString(text);
    return texts;
}

class WholePuzzleTest : public DialogTest, public ::testing::WithParamInterface<Way> {
   protected:
    void Take(std::string_view puzzle) {
        switch (GetParam()) {
            case Way::Load: {
                QByteArray bytes(81, '\0');
                for (int k = 0; k < 81; ++k)
                    bytes[k] = puzzle[k] >= '1' && puzzle[k] <= '9' ? puzzle[k] - '0' : 0;
                WriteAll(Path("taken.sdk"), bytes);
                chooser.path = Path("taken.sdk");
                Click(dialog->loadButton());
                break;
            }
            case Way::DropText:
                WriteAll(Path("taken.txt"), QByteArray(puzzle.data(), 81) + "\n");
                dialog->loadDroppedFile(Path("taken.txt"));
                break;
            case Way::Paste:
                QGuiApplication::clipboard()->setText(QString::fromLatin1(puzzle.data(), 81));
                dialog->pasteGrid();
                break;
        }
    }
    // Presses until the grid is full or the search has run.
    void PressToTheEnd() {
        for (int n = 0; n < 82; ++n) {
            dialog->analyse();
            if (dialog->engine().lastPress().end != PressResult::End::Deduced) break;
        }
    }

    const std::vector<std::string> puzzles = ReadPuzzleLines("17_clue_sample.txt");
};

TEST_P(WholePuzzleTest, ADigitTypedWhereThePuzzleHasNoneIsGone) {
    // The first sample puzzle whose centre cell is empty.
    const std::string& puzzle =
        *std::find_if(puzzles.begin(), puzzles.end(), [](const std::string& p) { return p[40] == '.'; });
    Type(40, "9");
    Take(puzzle);
    EXPECT_EQ(CellTexts(), PuzzleTexts(puzzle));
    PressToTheEnd();
    EXPECT_EQ(CellTexts(), FreshEnd(puzzle, Path("fresh.txt")));
}

TEST_P(WholePuzzleTest, NothingOfThePuzzleBeforeCarriesOverButTheLevels) {
    for (std::size_t i = 0; i + 1 < puzzles.size(); i += 5) {
        SCOPED_TRACE("puzzle " + std::to_string(i + 1));
        TypePuzzle(puzzles[i]);
        for (int n = 0; n < 3; ++n) dialog->analyse();
        const QString solveLevel = SolveLevel().text();
        const QString problemLevel = ProblemLevel().text();
        Take(puzzles[i + 1]);
        for (const auto& cell : dialog->engine().board().cells) {
            EXPECT_EQ(cell.found, 0);
            for (const std::uint8_t flag : cell.excluded) EXPECT_EQ(flag, 0);
        }
        EXPECT_EQ(SolveLevel().text(), solveLevel);
        EXPECT_EQ(ProblemLevel().text(), problemLevel);
        PressToTheEnd();
        EXPECT_EQ(CellTexts(), FreshEnd(puzzles[i + 1], Path("fresh.txt")));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, WholePuzzleTest, ::testing::Values(Way::Load, Way::DropText, Way::Paste));

}  // namespace
}  // namespace vexa::testing
