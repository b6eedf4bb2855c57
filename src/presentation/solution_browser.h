#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "record/solution_readback.h"

namespace vexa {

// The solutions of the latest search: how many there are, as the 「解の数」
// box shows them, and each of them, read back from the record one block at
// a time, as 「前の解」 and 「次の解」 step through them.
class SolutionBrowser {
   public:
    // What the count box says.
    struct Count {
        enum class Kind {
            None,     // no search since the grid was cleared or loaded: empty
            Unknown,  // the search gave up on a row with too many fillings
            Number,   // `solutions`; "shown / solutions" while browsing
        };
        Kind kind = Kind::None;
        std::int64_t solutions = 0;
        std::int64_t shown = 0;  // 1..solutions while browsing, else 0
        friend bool operator==(const Count&, const Count&) = default;
    };

    // After a press that ran the search: its count (after a stop, the
    // solutions recorded), and browsing when it found two or more, lost
    // none, and they lie in the record file as one run. The grid then shows
    // the last of them.
    void TakeSearch(const Engine& engine);
    // A press: the count stays, browsing ends.
    void EndBrowsing() {
        m_browsable = false;
        m_count.shown = 0;
    }
    // Clearing, loading, a new puzzle: no count, no browsing.
    void Forget() { *this = SolutionBrowser(); }

    const Count& count() const { return m_count; }
    bool browsable() const { return m_browsable; }

    // Shows the next (+1) or the previous (-1) solution, going round from
    // the last to the first and back: its digits become the board's values
    // (the flags stay, as after the search). False when it cannot be read
    // back as a solution of this grid (the file changed, a block is not a
    // grid keeping the givens): browsing then ends, the board unchanged.
    bool Step(int direction, Engine& engine);

   private:
    Count m_count;
    bool m_browsable = false;
    std::int64_t m_at = 0;  // index of the solution the grid shows, 0-based
    RecordedSolutions m_where;
    std::string m_path;
};

// Whether `values` is a complete grid (each row, column and box holding
// 1 to 9 once) that keeps every given digit of `board`.
bool IsSolutionOf(const CellValues& values, const Board& board);

}  // namespace vexa
