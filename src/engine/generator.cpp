#include "engine/generator.h"

#include <algorithm>

#include "engine/dialog_view.h"
#include "engine/text_conversion.h"

namespace vexa {

int SymmetricPartner(Symmetry symmetry, int cell) {
    switch (symmetry) {
        case Symmetry::Rotational:
            return kCellCount - 1 - cell;
        case Symmetry::Mirror:
            return 9 * (cell / 9) + 8 - cell % 9;
        case Symmetry::None:
            break;
    }
    return cell;
}

bool GradingMatches(const Grading& grading, int level) {
    if (grading.stoppedEarly) return false;
    if (level == 3) {
        return grading.lastEnd == PressResult::End::Searched && grading.overflowRow < 0 && grading.solved &&
               grading.solutions == 1;
    }
    return grading.lastEnd == PressResult::End::AllEntered && grading.problemLevel == level;
}

// The boxes of a dialog nobody sees: the texts the engine reads and writes,
// in fixed storage. Levels and messages are not kept.
class PuzzleGenerator::GradingView final : public DialogView {
   public:
    void Type(const Grid& puzzle) {
        for (int k = 0; k < kCellCount; ++k) {
            const int value = puzzle[k];
            if (value >= 0 && value <= 9) {
                m_texts[k][0] = static_cast<char>('0' + value);
                m_lengths[k] = value != 0 ? 1 : 0;
            } else {  // "%d" of any other value, so that the press refuses it as the dialog would
                const IntText text = FormatInt(value);
                std::copy_n(text.chars, text.length, m_texts[k].data());
                m_lengths[k] = text.length;
            }
        }
    }

    void SetCellText(int cell, std::string_view text) override {
        const std::size_t length = std::min(text.size(), m_texts[cell].size());
        std::copy_n(text.data(), length, m_texts[cell].data());
        m_lengths[cell] = static_cast<std::uint8_t>(length);
    }
    void SetLevelText(LevelBox, std::string_view) override {}
    std::string_view GetCellText(int cell) override { return {m_texts[cell].data(), m_lengths[cell]}; }
    void ShowMessage(std::string_view) override {}
    void RequestRepaint() override {}
    void FocusCell(int) override {}

   private:
    std::array<std::array<char, 12>, kCellCount> m_texts{};
    std::array<std::uint8_t, kCellCount> m_lengths{};
};

PuzzleGenerator::PuzzleGenerator(const GeneratorOptions& options)
    : m_options(options),
      m_view(std::make_unique<GradingView>()),
      m_engine(std::make_unique<Engine>(*m_view, kGradingRecordPath)) {
    for (int k = 0; k < kCellCount; ++k) {
        if (k <= SymmetricPartner(m_options.symmetry, k))
            m_order[m_groupCount++] = static_cast<std::uint8_t>(k);
    }
}

PuzzleGenerator::~PuzzleGenerator() = default;

void PuzzleGenerator::RandomMinimalPuzzle(SeededRandom& random, Grid& puzzle, Grid& solution) {
    m_counter.RandomGrid(random, solution);
    puzzle = solution;
    // Each attempt shuffles the groups from the same starting order, so the
    // order depends on the random stream alone.
    std::array<std::uint8_t, kCellCount> order = m_order;
    random.Shuffle(order.data(), m_groupCount);
    // The puzzle is unique before each group goes out; any other solution
    // without the group differs from the known one inside the group. A
    // group that cannot go out now never can: taking out more givens only
    // adds solutions. So one pass leaves a minimal puzzle.
    for (int i = 0; i < m_groupCount; ++i) {
        const int cell = order[i];
        const int partner = SymmetricPartner(m_options.symmetry, cell);
        puzzle[cell] = 0;
        puzzle[partner] = 0;
        if (m_counter.HasSolutionAvoiding(puzzle, cell, solution[cell])) {
            puzzle[cell] = solution[cell];
            puzzle[partner] = solution[partner];
            continue;
        }
        if (partner == cell) continue;
        // Other solutions that keep the first cell's digit must change the partner's.
        puzzle[cell] = solution[cell];
        const bool unique = !m_counter.HasSolutionAvoiding(puzzle, partner, solution[partner]);
        if (unique) {
            puzzle[cell] = 0;
        } else {
            puzzle[partner] = solution[partner];
        }
    }
}

const Grading& PuzzleGenerator::Grade(const Grid& puzzle, int stopAbove) {
    m_engine->ResetBoard();
    m_view->Type(puzzle);
    m_grading = Grading{};
    while (m_grading.presses < kMaxPresses) {
        m_engine->Press();
        const PressResult& press = m_engine->lastPress();
        char& level = m_grading.levels[m_grading.presses++];
        m_grading.lastEnd = press.end;
        if (press.end == PressResult::End::AllEntered) {
            level = '-';
            break;
        }
        if (press.end == PressResult::End::Refused) {
            level = 'x';
            break;
        }
        const std::int32_t solveLevel = m_engine->board().solveLevel;
        level = static_cast<char>('0' + solveLevel);
        if (press.end == PressResult::End::Searched) {
            m_grading.solved = press.solved;
            m_grading.solutions = m_engine->search().lastOutcome().solutions;
            m_grading.overflowRow = m_engine->search().lastOutcome().overflowRow;
            break;
        }
        if (solveLevel > stopAbove) {
            m_grading.stoppedEarly = true;
            break;
        }
    }
    m_grading.problemLevel = m_engine->board().problemLevel;
    return m_grading;
}

std::optional<GeneratedPuzzle> PuzzleGenerator::Generate(std::uint64_t index, Clock::time_point deadline) {
    SeededRandom random = SeededRandom::ForStream(m_options.seed, index);
    GeneratedPuzzle result;
    for (;;) {
        ++result.attempts;
        RandomMinimalPuzzle(random, result.puzzle, result.solution);
        result.givens = static_cast<int>(
            std::count_if(result.puzzle.begin(), result.puzzle.end(), [](std::int8_t v) { return v != 0; }));
        if (result.givens <= m_options.givensMax) {
            const Grading& grading = Grade(result.puzzle, m_options.level);
            if (GradingMatches(grading, m_options.level)) {
                // A run of levels 0 to 2 that filled the grid must have filled
                // it with the solution; the search has shown its one solution.
                const Board& board = m_engine->board();
                bool same = true;
                for (int k = 0; k < kCellCount; ++k)
                    same = same && board.cells[k].value == result.solution[k];
                if (same) {
                    result.grading = grading;
                    return result;
                }
            }
        }
        if (Clock::now() >= deadline) return std::nullopt;
    }
}

}  // namespace vexa
