// Combination of row patterns: depth first, top row first, pattern indexes
// ascending, so solutions come out in ascending row-major order.
//
// The search keeps, for every depth, the set of patterns of each later row
// that still fit the rows chosen so far, and narrows those sets as it
// descends. Each shortcut only skips choices that cannot lead to a solution:
//  - A row's patterns are indexed by column digit and by box digit, so the
//    patterns of a later row that clash with a chosen pattern are the union
//    of nine sets, carried down the levels instead of recounted. A pattern
//    holds each digit once, so a clash is exactly a digit repeated in a
//    column, or in a box of one band.
//  - A box clash is refused as soon as the second row of the band is chosen,
//    not only when the band is complete: every completion of the band still
//    holds the clash, so no solution lies below.
//  - A choice is dropped as soon as some later row has no pattern left that
//    fits it: every solution needs a pattern in every row.
//  - A choice is also dropped when a digit missing from a column can no
//    longer come from any later row: every column of a solution holds every
//    digit (ColumnsCanBeCompleted).
//  - A choice is dropped when the grid cannot be completed below it at all
//    (GridCompletion). The rows are combined only when every row's table is
//    whole (no overflow), so a row's patterns are exactly the fillings of
//    the row that keep its given digits and take candidates elsewhere, and
//    the solutions are exactly the grids built of such rows without a digit
//    twice in a column or box. GridCompletion decides on those same terms,
//    cell by cell, and says "no" only when no such grid agrees with the rows
//    chosen so far. Without it the search would walk that subtree and find
//    nothing in it; it records only at solutions, so skipping the walk
//    changes nothing but the time (and so how often the view is polled
//    between solutions).
// Rows are still taken top first and each row's fitting patterns in
// ascending index order, so the solutions that remain are met in the same
// order, each recorded exactly once.
#include <algorithm>
#include <bit>

#include "engine/grid_transfer.h"
#include "engine/messages.h"
#include "engine/pattern_search.h"
#include "engine/text_conversion.h"

namespace vexa {

bool PatternSearch::SearchAllSolutions() {
    m_outcome = Outcome{};
    m_started = std::chrono::steady_clock::now();
    m_stepsToPoll = m_pollSteps;
    for (int r = 0; r < 9; ++r) {
        if (!GenerateRowPatterns(r, 0)) return false;
        m_outcome.rowPatternCount[r] = patternCount;
        patternCount = 0;
    }
    for (int r = 0; r < 9; ++r) {
        // A row without patterns offers no choice: there is nothing to combine.
        if (m_outcome.rowPatternCount[r] == 0) return false;
    }
    for (int r = 0; r < 9; ++r) IndexRow(r, m_outcome.rowPatternCount[r]);
    // Later rows are narrowed smallest first: a row with few patterns is
    // cheap to narrow and likely to run out, which ends the work for a
    // choice early; a row that runs out moves to the front. The order in
    // which rows are narrowed changes nothing else: a choice goes on only
    // when every later row keeps a pattern.
    // An insertion sort: stable, and unlike std::stable_sort it needs no
    // temporary buffer, so the search allocates nothing.
    for (int r = 0; r < 9; ++r) {
        int at = r;
        for (; at > 0 && m_rowIndex[m_narrowOrder[at - 1]].words > m_rowIndex[r].words; --at) {
            m_narrowOrder[at] = m_narrowOrder[at - 1];
        }
        m_narrowOrder[at] = r;
    }
    m_completion.Start(m_board);
    const SolutionRecord::SearchScope recording(m_record);  // the record stays open until the search ends
    Choice chosen{};
    bool found = false;
    ChooseRow(0, chosen, found);
    CountUnrecorded(m_record.EndSearch());
    FinishSearch(found);
    return found;
}

void PatternSearch::FinishSearch(bool found) {
    if (found) ShowGrid(m_board, m_view);
    if (m_outcome.unrecorded > 0) {
        m_view.ShowMessage(FormatMessage(msg::kUnrecordedSolutions, m_outcome.unrecorded).view());
    }
}

void PatternSearch::IndexRow(int row, int count) {
    RowIndex& index = m_rowIndex[row];
    index.words = (count + 63) / 64;
    std::fill_n(index.byWord.begin(), index.words, std::array<std::uint64_t, kSetsPerWord>{});
    PatternSet& all = m_fitting[0][row];
    std::fill_n(all.begin(), index.words, 0);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        const RowDigits& pattern = patterns[row][i];
        auto& sets = index.byWord[i / 64];
        for (int c = 0; c < 9; ++c) {
            const int d = pattern[c] - 1;  // a stored pattern holds the digits 1..9
            sets[9 * c + d] |= bit;
            sets[81 + 9 * (c / 3) + d] |= bit;
        }
        all[i / 64] |= bit;
    }
    m_fittingWords[0][row] = {0, index.words};
}

void PatternSearch::ChooseRow(int row, Choice& chosen, bool& found) {
    const PatternSet& fitting = m_fitting[row][row];
    const WordSpan span = m_fittingWords[row][row];
    for (int w = span.first; w < span.end; ++w) {
        for (std::uint64_t bits = fitting[w]; bits != 0; bits &= bits - 1) {
            const int index = 64 * w + std::countr_zero(bits);
            chosen[row] = index;
            m_chosenRows[row] = &patterns[row][index];
            if (row == 8) {
                ApplySolution(chosen);
                found = true;
                RecordSolution();
                if (Poll(row, chosen)) return;
                continue;
            }
            if (--m_stepsToPoll == 0 && Poll(row, chosen)) return;
            if (!NarrowLaterRows(row, index)) continue;
            // The two full checks cost more than a step of the search, so
            // they are made only while much work is left below (many words
            // of fitting patterns). The completion check is left out at row
            // 7: the narrowing has just kept a pattern of row 8 that fits
            // every chosen row, and that completes the grid.
            const int laterWords = LaterWords(row);
            if (laterWords >= kColumnCheckWords && !ColumnsCanBeCompleted(row, chosen)) continue;
            if (row < 7 && laterWords >= m_completionCheckWords &&
                !m_completion.CanComplete(row, m_chosenRows)) {
                continue;
            }
            ChooseRow(row + 1, chosen, found);
            if (m_outcome.stopped) return;
        }
    }
}

bool PatternSearch::Poll(int row, const Choice& chosen) {
    m_stepsToPoll = m_pollSteps;
    CountUnrecorded(m_record.CheckAtPoll());
    SearchProgress progress;
    progress.solutions = m_outcome.solutions;
    progress.recordBytes = m_record.size();
    progress.elapsed = std::chrono::steady_clock::now() - m_started;
    progress.fraction = SearchFraction(row, chosen, m_outcome.rowPatternCount);
    m_outcome.stopped = m_view.PollSearch(progress) == SearchCommand::Stop;
    return m_outcome.stopped;
}

// Fills m_fitting[row + 1] with the patterns of rows row+1..8 that also fit
// pattern `index` of `row`: no digit in a column of it or, for the rows of
// its band, in a box of it. False as soon as a row is left without any.
bool PatternSearch::NarrowLaterRows(int row, int index) {
    const RowDigits& pattern = patterns[row][index];
    // Which sets of a row's index clash with the chosen pattern: by column
    // for the rows of other bands, by box for the rows of its own band, where
    // a box clash covers the column clash too.
    std::array<int, 9> byColumn;
    std::array<int, 9> byBox;
    for (int c = 0; c < 9; ++c) {
        byColumn[c] = 9 * c + pattern[c] - 1;
        byBox[c] = 81 + 9 * (c / 3) + pattern[c] - 1;
    }
    const int bandEnd = 3 * (row / 3) + 3;
    for (int n = 0; n < 9; ++n) {
        const int r = m_narrowOrder[n];
        if (r <= row) continue;
        const int* at = r < bandEnd ? byBox.data() : byColumn.data();
        const auto& byWord = m_rowIndex[r].byWord;
        const std::uint64_t* in = m_fitting[row][r].data();
        std::uint64_t* out = m_fitting[row + 1][r].data();
        const WordSpan span = m_fittingWords[row][r];
        WordSpan kept{span.end, span.first};
        for (int w = span.first; w < span.end; ++w) {
            const auto& sets = byWord[w];
            const std::uint64_t clashing = sets[at[0]] | sets[at[1]] | sets[at[2]] | sets[at[3]] |
                                           sets[at[4]] | sets[at[5]] | sets[at[6]] | sets[at[7]] |
                                           sets[at[8]];
            out[w] = in[w] & ~clashing;
            if (out[w] != 0) {
                kept.first = std::min(kept.first, w);
                kept.end = w + 1;
            }
        }
        if (kept.end <= kept.first) {
            // The row that ran out is narrowed first from now on: rows that
            // run out once tend to run out again for the next choices.
            std::rotate(m_narrowOrder.begin(), m_narrowOrder.begin() + n, m_narrowOrder.begin() + n + 1);
            return false;
        }
        m_fittingWords[row + 1][r] = kept;
    }
    return true;
}

int PatternSearch::LaterWords(int row) const {
    int words = 0;
    for (int r = row + 1; r < 9; ++r)
        words += m_fittingWords[row + 1][r].end - m_fittingWords[row + 1][r].first;
    return words;
}

// In a solution every column holds every digit, so a digit missing from a
// column of rows 0..row must come from a later row: when no fitting pattern
// of any later row has it there, no solution lies below. The test costs a
// scan of the fitting sets, so it is made only while they are large (many
// words in all), where a choice that passes the row-by-row narrowing can
// still head a large subtree without any solution; below that size the
// narrowing alone ends such subtrees soon enough. Leaving the test out
// never changes a result, it only lets the search find the same dead end
// later.
bool PatternSearch::ColumnsCanBeCompleted(int row, const Choice& chosen) const {
    std::array<std::uint16_t, 9> present{};  // present[c]: bit d for each digit d in column c so far
    for (int r = 0; r <= row; ++r) {
        const RowDigits& pattern = patterns[r][chosen[r]];
        for (int c = 0; c < 9; ++c) present[c] |= static_cast<std::uint16_t>(1u << pattern[c]);
    }
    for (int c = 0; c < 9; ++c) {
        for (int d = 1; d <= 9; ++d) {
            if (present[c] & (1u << d)) continue;
            bool placeable = false;
            for (int r = row + 1; r < 9 && !placeable; ++r) {
                const WordSpan span = m_fittingWords[row + 1][r];
                const PatternSet& fitting = m_fitting[row + 1][r];
                const auto& byWord = m_rowIndex[r].byWord;
                for (int w = span.first; w < span.end && !placeable; ++w) {
                    placeable = (fitting[w] & byWord[w][9 * c + d - 1]) != 0;
                }
            }
            if (!placeable) return false;
        }
    }
    return true;
}

// Both checks read the digits themselves, as a recount would: a value
// outside 1..9 is not counted.
bool PatternSearch::CheckColumns(int k, const Choice& chosen) const {
    std::array<std::uint16_t, 9> seen{};  // seen[c]: bit d for each digit d met in column c
    for (int r = 0; r < k; ++r) {
        const RowDigits& pattern = patterns[r][chosen[r]];
        for (int c = 0; c < 9; ++c) {
            if (!IsDigit(pattern[c])) continue;
            const auto bit = static_cast<std::uint16_t>(1u << pattern[c]);
            if ((seen[c] & bit) != 0) return false;
            seen[c] |= bit;
        }
    }
    if (k == 3 || k == 6 || k == 9) return CheckBandBoxes(k, chosen);
    return true;
}

bool PatternSearch::CheckBandBoxes(int k, const Choice& chosen) const {
    std::array<std::uint16_t, 3> seen{};  // seen[b]: bit d for each digit d met in box b of the band
    for (int r = k - 3; r < k; ++r) {
        const RowDigits& pattern = patterns[r][chosen[r]];
        for (int c = 0; c < 9; ++c) {
            if (!IsDigit(pattern[c])) continue;
            const auto bit = static_cast<std::uint16_t>(1u << pattern[c]);
            if ((seen[c / 3] & bit) != 0) return false;
            seen[c / 3] |= bit;
        }
    }
    return true;
}

void PatternSearch::ApplySolution(const Choice& chosen) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) m_board.cells[r * 9 + c].value = patterns[r][chosen[r]][c];
    }
}

void PatternSearch::RecordSolution() {
    ++m_outcome.solutions;
    if (!m_record.Append(m_board)) CountUnrecorded(1);
}

void PatternSearch::CountUnrecorded(std::int64_t lost) {
    if (lost == 0) return;
    // One message box for the first loss, with the grid showing the solution
    // at hand (the lost one, unless a check of the record found the loss
    // later); one box per solution would bury the user in them.
    const bool first = m_outcome.unrecorded == 0;
    m_outcome.unrecorded += lost;
    if (first) {
        ShowGrid(m_board, m_view);
        m_view.ShowMessage(msg::kRecordOpenFailed);
    }
}

}  // namespace vexa
