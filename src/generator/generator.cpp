#include "generator/generator.h"

#include <algorithm>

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

PuzzleGenerator::PuzzleGenerator(const GeneratorOptions& options)
    : m_options(options), m_engine(std::make_unique<Engine>(kGradingRecordPath)) {
    for (int k = 0; k < kCellCount; ++k) {
        if (k <= SymmetricPartner(m_options.symmetry, k))
            m_order[m_groupCount++] = static_cast<std::uint8_t>(k);
    }
}

PuzzleGenerator::~PuzzleGenerator() = default;

void PuzzleGenerator::RandomMinimalPuzzle(SeededRandom& random, Puzzle& puzzle, Puzzle& solution) {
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

const Grading& PuzzleGenerator::Grade(const Puzzle& puzzle, int stopAbove) {
    m_engine->ResetBoard();
    std::copy(puzzle.begin(), puzzle.end(), m_values.begin());
    m_grading = Grading{};
    SearchObserver runToTheEnd;
    while (m_grading.presses < kMaxPresses) {
        const PressResult* pressed = &m_engine->Press(m_values);
        if (pressed->end == PressResult::End::SearchNext) pressed = &m_engine->Search(runToTheEnd);
        const PressResult& press = *pressed;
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
        const std::int32_t solveLevel = m_engine->solveLevel();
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
        m_values = m_engine->values();  // the next press reads the cells as this one left them
    }
    m_grading.problemLevel = m_engine->problemLevel();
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
