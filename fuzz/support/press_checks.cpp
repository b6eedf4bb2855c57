/*
 * Checks each press of a run against the state before it. BeginPress copies the board and reads
 * the numbers the press will work on, OnMessage collects the message ids, and EndPress checks what
 * holds for any press and then hands over to the check for the way the press ended. The three must
 * come in that order, since the end checks compare the board with m_before, m_read and the
 * messages of the same press. With text boxes attached, the boxes are checked too.
 */
#include "support/press_checks.h"

#include <algorithm>

#include "presentation/box_text.h"
#include "support/check.h"
#include "support/grid_checks.h"

namespace vexa::fuzz {

using End = PressResult::End;

void CheckedPresses::BeginPress(int, int) {
    ++m_presses;
    // A press that deduces must fill at least one of the 81 cells, so a run has at most 81 of
    // those and one press that ends it. The count grows over the whole run.
    VEXA_FUZZ_CHECK(m_presses <= kMostPressesOfARun, "a run went on past 82 presses");
    m_before = m_engine.board();
    m_filled = 0;
    for (int k = 0; k < kCellCount; ++k) {
        // Without boxes the numbers come straight from m_nextValues, which must then be set.
        m_read[k] = m_boxes != nullptr ? ReadCellNumber(m_boxes->CellText(k)) : (*m_nextValues)[k];
        // Any non-zero number counts as filled, even one out of range: 81 boxes with a 12 among
        // them are a full grid, not a refusal.
        m_filled += m_read[k] != 0;
    }
    m_messageCount = 0;
}

void CheckedPresses::OnMessage(const MessageNote& message) {
    // Ids past the kept ones are dropped but still counted, so an overlong series cannot write
    // past the array and still shows in the count.
    if (m_messageCount < kKeptMessages) m_messages[m_messageCount] = message.id;
    ++m_messageCount;
}

bool CheckedPresses::RunEnded() const {
    const End end = m_engine.lastPress().end;
    // Deduced is left out because another press follows it.
    return end == End::AllEntered || end == End::Refused || end == End::Searched;
}

bool CheckedPresses::MessagesAre(std::initializer_list<MessageId> expected) const {
    // The count is compared first, so std::equal never reads ids left over from an earlier press.
    return m_messageCount == static_cast<int>(expected.size()) &&
           std::equal(expected.begin(), expected.end(), m_messages.begin());
}

void CheckedPresses::EndPress(const Engine& engine) {
    // The checks below read the board through m_engine, so both must be the same object.
    VEXA_FUZZ_CHECK(&engine == &m_engine, "the observer watches another engine");
    const Board& board = engine.board();
    for (int k = 0; k < kCellCount; ++k) {
        VEXA_FUZZ_CHECK(SameCoordinates(board.cells[k], m_before.cells[k]), "a cell's coordinates changed");
    }
    VEXA_FUZZ_CHECK(board.problemLevel >= m_before.problemLevel, "the problem level went down");
    switch (engine.lastPress().end) {
        case End::AllEntered:
            CheckAllEntered();
            return;
        case End::Refused:
            CheckRefused();
            return;
        case End::Deduced:
            CheckDeduced();
            return;
        case End::Searched:
            CheckSearched();
            return;
        // Seeing this value once the press is over means the search did not follow, so it fails
        // like None.
        case End::SearchNext:  // the search follows at once, within the press
        case End::None:
            break;
    }
    Fail("lastPress().end != None", "a press left no result", __FILE__, __LINE__);
}

// Every box holds a number: nothing runs, the levels stay, every cell is given.
void CheckedPresses::CheckAllEntered() const {
    const Board& board = m_engine.board();
    VEXA_FUZZ_CHECK(m_filled == kCellCount, "full-grid message on a grid with an empty box");
    VEXA_FUZZ_CHECK(MessagesAre({MessageId::AllEntered}), "a full grid shows exactly its one message");
    VEXA_FUZZ_CHECK(board.solveLevel == m_before.solveLevel && board.problemLevel == m_before.problemLevel,
                    "a full grid changed a level");
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        // The value is compared with the number as read, in range or not, since a full grid is
        // announced without a range check.
        VEXA_FUZZ_CHECK(cell.value == m_read[k] && cell.given == 1, "a full grid is read and marked given");
        VEXA_FUZZ_CHECK(cell.found == m_before.cells[k].found && cell.excluded == m_before.cells[k].excluded,
                        "a full grid changed a flag");
    }
}

// A number outside 0..9: no rule runs and the first such box gets the focus.
void CheckedPresses::CheckRefused() const {
    const Board& board = m_engine.board();
    const auto* firstBad =
        std::find_if(m_read.begin(), m_read.end(), [](std::int32_t v) { return v < 0 || v > 9; });
    VEXA_FUZZ_CHECK(m_filled < kCellCount, "a full grid was refused instead of announced");
    // This has to hold before the index is taken: with no bad number the difference would be 81,
    // which is no cell.
    VEXA_FUZZ_CHECK(firstBad != m_read.end(), "a press was refused without a number outside 0 to 9");
    const int bad = static_cast<int>(firstBad - m_read.begin());
    VEXA_FUZZ_CHECK(m_engine.lastPress().refusedCell == bad,
                    "the refusal names another cell than the first bad one");
    VEXA_FUZZ_CHECK(m_boxes == nullptr || m_boxes->focusedCell() == bad,
                    "the focus is not on the refused box");
    VEXA_FUZZ_CHECK(MessagesAre({MessageId::OutOfRange}), "a refusal shows exactly its one message");
    VEXA_FUZZ_CHECK(board.solveLevel == m_before.solveLevel && board.problemLevel == m_before.problemLevel,
                    "a refused press changed a level");
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        VEXA_FUZZ_CHECK(cell.value == m_read[k], "a refused press changed a value");
        VEXA_FUZZ_CHECK(cell.found == m_before.cells[k].found && cell.excluded == m_before.cells[k].excluded,
                        "a rule ran on a refused press");
    }
}

// A singles sweep of level 0, 1 or 2 wrote at least one digit into an empty
// cell; given cells kept theirs.
void CheckedPresses::CheckDeduced() const {
    const Board& board = m_engine.board();
    VEXA_FUZZ_CHECK(m_filled < kCellCount, "a full grid went on to the rules");
    VEXA_FUZZ_CHECK(MessagesAre({}), "a press that deduced a digit showed a message");
    VEXA_FUZZ_CHECK(board.solveLevel >= 0 && board.solveLevel <= 2, "deduction at a level outside 0 to 2");
    // A level 2 press after problem level 1 raises it to 2; a level 0 press after that leaves it
    // at 2.
    VEXA_FUZZ_CHECK(board.problemLevel == std::max(m_before.problemLevel, board.solveLevel),
                    "the problem level is not the highest level seen");
    int written = 0;
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        VEXA_FUZZ_CHECK(m_read[k] >= 0 && m_read[k] <= 9, "the rules ran on a number outside 0 to 9");
        if (m_read[k] != 0) {
            VEXA_FUZZ_CHECK(cell.given == 1 && cell.value == m_read[k], "a given cell was written");
            VEXA_FUZZ_CHECK(cell.found == m_before.cells[k].found, "the found flag of a given cell changed");
            continue;
        }
        VEXA_FUZZ_CHECK(cell.given == 0, "an empty box was marked given");
        // A sweep need not fill every empty cell, so one still at 0 is fine as long as some other
        // was written.
        if (cell.value == 0) continue;
        ++written;
        VEXA_FUZZ_CHECK(IsDigit(cell.value) && cell.found == 1,
                        "a written cell holds no digit or lacks its flag");
        // The flags are those after the press. As none may be cleared, which is checked below, a
        // digit still open now was also open when it was written.
        VEXA_FUZZ_CHECK(IsCandidate(cell, cell.value), "a digit was written where it is ruled out");
    }
    VEXA_FUZZ_CHECK(written > 0, "a press said it deduced a digit but wrote none");
    CheckFlagsOnlyGrew();
    CheckBoxesShowTheBoard();
}

// Levels 0 to 2 wrote nothing: the two announcements, the search, its result.
void CheckedPresses::CheckSearched() const {
    const Board& board = m_engine.board();
    const auto& outcome = m_engine.search().lastOutcome();
    const bool solved = m_engine.lastPress().solved;
    VEXA_FUZZ_CHECK(m_filled < kCellCount, "a full grid went on to the search");
    VEXA_FUZZ_CHECK(board.solveLevel == 3 && board.problemLevel == 3, "a search did not report level 3");
    // Two announcements and a result are the least a search shows; this also guards the reads of
    // the first three ids below.
    VEXA_FUZZ_CHECK(m_messageCount >= 3, "a search press lacks its messages");
    VEXA_FUZZ_CHECK(m_messages[0] == MessageId::VeryHard && m_messages[1] == MessageId::FinalProgram,
                    "the search is not announced first");
    // The index of the last kept message. With four messages, two announcements, an overflow and
    // Impossible, it is 3, and the loop below looks at index 2 alone.
    const int last = std::min(m_messageCount, kKeptMessages) - 1;
    VEXA_FUZZ_CHECK(m_messages[last] == (solved ? MessageId::Done : MessageId::Impossible),
                    "the search result is misreported");
    VEXA_FUZZ_CHECK(solved == (outcome.solutions > 0), "the result does not match the solutions found");
    // An overflow is told right after the announcements. As the last message must be the result,
    // such a press has at least four.
    VEXA_FUZZ_CHECK(outcome.overflowRow < 0 || m_messages[2] == MessageId::PatternOverflow,
                    "an overflow without its message");
    // Covers what lies between the announcements and the result, which is nothing when there are
    // just three messages.
    for (int i = 2; i < last; ++i) {
        const bool overflow = m_messages[i] == MessageId::PatternOverflow;
        VEXA_FUZZ_CHECK(overflow || m_messages[i] == MessageId::RecordOpenFailed ||
                            m_messages[i] == MessageId::UnrecordedSolutions,
                        "an unexpected message in a search");
        // The reverse of the check above: an overflow message needs an overflowing row, comes once
        // at index 2 and rules out a solution.
        VEXA_FUZZ_CHECK(!overflow || (i == 2 && !solved && outcome.overflowRow >= 0),
                        "an overflow that did not end the search");
    }
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = board.cells[k];
        VEXA_FUZZ_CHECK(m_read[k] >= 0 && m_read[k] <= 9, "the search ran on a number outside 0 to 9");
        VEXA_FUZZ_CHECK(cell.found == m_before.cells[k].found,
                        "a found flag changed although no single was placed");
        if (m_read[k] != 0) VEXA_FUZZ_CHECK(cell.value == m_read[k], "the search changed a given digit");
        // m_read is 0 for an empty box, so digits tried in vain must be gone again.
        if (!solved) VEXA_FUZZ_CHECK(cell.value == m_read[k], "a search without solution changed the grid");
    }
    if (solved) VEXA_FUZZ_CHECK(IsSolvedGrid(board), "the grid does not end on a valid solution");
    CheckFlagsOnlyGrew();
    CheckBoxesShowTheBoard();
}

// Flags are bytes holding 0 or 1, set only by the rules and never cleared by
// a press; the flags of given cells do not change.
void CheckedPresses::CheckFlagsOnlyGrew() const {
    for (int k = 0; k < kCellCount; ++k) {
        const Cell& cell = m_engine.board().cells[k];
        const Cell& before = m_before.cells[k];
        for (int d = 0; d < 9; ++d) {
            VEXA_FUZZ_CHECK(cell.excluded[d] <= 1, "a flag holds more than 0 or 1");
            // With both flags at most 1, this allows 0 to 0, 0 to 1 and 1 to 1, and refuses only 1
            // to 0.
            VEXA_FUZZ_CHECK(cell.excluded[d] >= before.excluded[d], "a press cleared a flag");
        }
        if (cell.given) VEXA_FUZZ_CHECK(cell.excluded == before.excluded, "a given cell's flags changed");
    }
}

// After a press that got past its checks the boxes show every non-zero value
// and both levels as "%d".
void CheckedPresses::CheckBoxesShowTheBoard() const {
    // A run fed from m_nextValues has no boxes to compare.
    if (m_boxes == nullptr) return;
    const Board& board = m_engine.board();
    for (int k = 0; k < kCellCount; ++k) {
        const std::int32_t value = board.cells[k].value;
        // Cells at 0 are passed over, so nothing is said about the text of their boxes.
        VEXA_FUZZ_CHECK(value == 0 || m_boxes->CellText(k) == FormatInt(value).view(),
                        "a box shows another value");
    }
    VEXA_FUZZ_CHECK(m_boxes->LevelText(LevelBox::Solve) == FormatInt(board.solveLevel).view() &&
                        m_boxes->LevelText(LevelBox::Problem) == FormatInt(board.problemLevel).view(),
                    "a level box shows another level");
}

}  // namespace vexa::fuzz
