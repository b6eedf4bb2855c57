// The program's press sequence held against the literal one, puzzle by
// puzzle, press by press: the same board in both arrays, the same calls to
// the dialog, the same messages, the same pattern tables, overflow points
// and solutions, and the same bytes in the solution record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "analysis/engine.h"
#include "reference/literal_engine.h"
#include "support/puzzle_lines.h"
#include "support/recording_view.h"

namespace vexa {
namespace {

using testing::RecordingView;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectSameView(const RecordingView& fast, const RecordingView& literal) {
    EXPECT_EQ(fast.callCount, literal.callCount);
    EXPECT_EQ(fast.fingerprint, literal.fingerprint);
    EXPECT_EQ(fast.cellTexts, literal.cellTexts);
    EXPECT_EQ(fast.levelTexts, literal.levelTexts);
    EXPECT_EQ(fast.messages, literal.messages);
}

void ExpectSameBoard(const Board& fast, const Board& literal) {
    EXPECT_EQ(fast.m_cells, literal.m_cells);
    EXPECT_EQ(fast.m_boxCells, literal.m_boxCells);
    EXPECT_EQ(fast.m_solveLevel, literal.m_solveLevel);
    EXPECT_EQ(fast.m_problemLevel, literal.m_problemLevel);
}

void ExpectSameSearch(const PatternSearch& fast, const reference::LiteralPatternSearch& literal) {
    EXPECT_EQ(fast.m_patterns, literal.m_patterns);
    EXPECT_EQ(fast.m_rowWork, literal.m_rowWork);
    EXPECT_EQ(fast.m_patternCount, literal.m_patternCount);
    EXPECT_EQ(fast.lastOutcome().rowPatternCount, literal.lastOutcome().rowPatternCount);
    EXPECT_EQ(fast.lastOutcome().overflowRow, literal.lastOutcome().overflowRow);
    EXPECT_EQ(fast.lastOutcome().solutions, literal.lastOutcome().solutions);
}

class SameAsLiteral : public ::testing::TestWithParam<const char*> {};

// Runs every puzzle of the file through both engines as vexa-cli does: one
// engine for the whole file (so tables carry over from puzzle to puzzle), a
// fresh board per puzzle, presses until the grid is full, a press is refused
// or the search has run.
TEST_P(SameAsLiteral, EveryPressOfEveryPuzzle) {
    const auto puzzles = testing::ReadPuzzleLines(GetParam());
    ASSERT_FALSE(puzzles.empty()) << GetParam();
    const auto dir = std::filesystem::path(::testing::TempDir()) / (std::string("vexa_diff_") + GetParam());
    std::filesystem::create_directories(dir);
    RecordingView fastView;
    RecordingView literalView;
    auto fast = std::make_unique<Engine>(fastView, (dir / "fast.txt").string());
    auto literal = std::make_unique<reference::LiteralEngine>(literalView, (dir / "literal.txt").string());
    ASSERT_TRUE(fast->EmptySolutionRecord());
    ASSERT_TRUE(literal->EmptySolutionRecord());

    int searches = 0;
    for (std::size_t n = 0; n < puzzles.size(); ++n) {
        SCOPED_TRACE("line " + std::to_string(n + 1) + ": " + puzzles[n]);
        fast->ResetBoard();
        literal->ResetBoard();
        fastView.Type(puzzles[n]);
        literalView.Type(puzzles[n]);
        for (int press = 1; press <= 82; ++press) {
            SCOPED_TRACE("press " + std::to_string(press));
            fast->OnBnClickedStart();
            literal->OnBnClickedStart();
            const PressResult& f = fast->lastPress();
            const PressResult& l = literal->lastPress();
            ASSERT_EQ(f.end, l.end);
            EXPECT_EQ(f.refusedCell, l.refusedCell);
            EXPECT_EQ(f.solved, l.solved);
            ExpectSameBoard(fast->board(), literal->board());
            ExpectSameView(fastView, literalView);
            if (f.end == PressResult::End::Searched) {
                ++searches;
                ExpectSameSearch(fast->search(), literal->search());
            }
            if (f.end != PressResult::End::Deduced) break;
        }
        ASSERT_FALSE(HasFailure()) << "stopping at the first puzzle that differs";
    }
    EXPECT_EQ(ReadAll(dir / "fast.txt"), ReadAll(dir / "literal.txt"));
    EXPECT_GT(searches, 0) << "no puzzle of " << GetParam() << " reached the search";
}

INSTANTIATE_TEST_SUITE_P(PuzzleSets, SameAsLiteral,
                         ::testing::Values("tdoku_test_puzzles.txt", "magictour_top1465_sample.txt",
                                           "forum_hardest_1106_sample.txt",
                                           "forum_hardest_1905_11plus_first2000_sample.txt",
                                           "serg_benchmark_first1000_sample.txt", "17_clue_sample.txt",
                                           "edge_cases.txt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace vexa
