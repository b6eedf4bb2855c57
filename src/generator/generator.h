#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "generator/seeded_random.h"
#include "generator/solution_counter.h"

namespace vexa {

// Which cells are taken out together, so that the givens keep a pattern.
enum class Symmetry {
    None,        // each cell alone
    Rotational,  // the half turn: cell k with cell 80 - k
    Mirror,      // left and right: column c with column 8 - c of the same row
};
// The cell taken out together with `cell` (the cell itself when it is its
// own image).
int SymmetricPartner(Symmetry symmetry, int cell);

// The seed of a run that names none.
inline constexpr std::uint64_t kDefaultGeneratorSeed = 1;
// Where the search's solution record goes while puzzles are graded: nowhere,
// so that grading never touches the user's record.
inline constexpr const char* kGradingRecordPath = "/dev/null";
// Presses of a run from a fresh board: at most one per empty cell, and one
// more that finds the grid full.
inline constexpr int kMaxPresses = kCellCount + 1;

struct GeneratorOptions {
    int level = 0;  // the problem level the puzzles must reach: 0, 1, 2 or 3
    Symmetry symmetry = Symmetry::None;
    int givensMax = kCellCount;  // at most this many givens
    std::uint64_t seed = kDefaultGeneratorSeed;
};

// The engine's analysis of a puzzle typed into a fresh board, press by press.
struct Grading {
    int presses = 0;
    // One character per press: '0'..'3' the level it reached, '-' a press
    // that found every cell filled, 'x' one refused.
    std::array<char, kMaxPresses> levels{};
    PressResult::End lastEnd = PressResult::End::None;
    std::int32_t problemLevel = 0;
    bool stoppedEarly = false;   // the run stopped once it went above the level asked for
    bool solved = false;         // with a search: it found a solution
    std::int64_t solutions = 0;  // with a search
    int overflowRow = -1;        // with a search: the row whose fillings overflowed

    std::string_view levelText() const { return {levels.data(), static_cast<std::size_t>(presses)}; }
};

// Whether a grading ends as a puzzle of `level` must: for 0, 1 and 2 a run
// that fills the grid with problem level exactly `level`; for 3 a run that
// reaches the search, which finds exactly one solution with no row
// overflowing. A run that ended any other way (a press refused, a press
// limit, a run stopped early) does not match.
bool GradingMatches(const Grading& grading, int level);

struct GeneratedPuzzle {
    Puzzle puzzle{};
    Puzzle solution{};
    int givens = 0;
    Grading grading;
    std::int64_t attempts = 0;  // minimal puzzles made until one fitted
};

// Makes puzzles with exactly one solution, minimal (taking out any given, or
// any symmetric group of givens, leaves more than one solution), that the
// engine grades at the level asked for. An attempt fills a random grid,
// takes its cells out in random order (by symmetric groups), keeping each
// out only while the solution stays unique, and has the engine analyse the
// result; attempts go on until one fits.
//
// Puzzle i of a run (counting from 0) draws from stream i of the seed (see
// SeededRandom::ForStream), so it depends on the options and i alone: the
// same on every machine, and the same whether the run asked for i + 1
// puzzles or more.
class PuzzleGenerator {
   public:
    using Clock = std::chrono::steady_clock;

    explicit PuzzleGenerator(const GeneratorOptions& options);
    ~PuzzleGenerator();
    PuzzleGenerator(const PuzzleGenerator&) = delete;
    PuzzleGenerator& operator=(const PuzzleGenerator&) = delete;

    // Puzzle `index` of the run, or nothing when `deadline` passed before
    // one fitted. The clock is read between attempts only.
    std::optional<GeneratedPuzzle> Generate(std::uint64_t index, Clock::time_point deadline);

    // One attempt's puzzle before grading: a random grid and a minimal
    // puzzle dug out of it, under the options' symmetry.
    void RandomMinimalPuzzle(SeededRandom& random, Puzzle& puzzle, Puzzle& solution);

    // Gives `puzzle` to a fresh board and presses until a press finds the
    // grid full, is refused or reaches the search, or, with `stopAbove`
    // below 3, until a press goes above that level.
    const Grading& Grade(const Puzzle& puzzle, int stopAbove = 3);
    // The engine after the latest grading.
    const Engine& engine() const { return *m_engine; }

    const GeneratorOptions& options() const { return m_options; }

   private:
    GeneratorOptions m_options;
    std::unique_ptr<Engine> m_engine;
    CellValues m_values{};
    SolutionCounter m_counter;
    Grading m_grading;
    std::array<std::uint8_t, kCellCount> m_order{};  // the groups' first cells, in the order taken out
    int m_groupCount = 0;
};

}  // namespace vexa
