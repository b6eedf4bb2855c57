#pragma once

#include <string_view>

#include "board/board.h"
#include "engine/engine_messages.h"
#include "search/solution_search.h"

namespace vexa {

enum class LevelBox { Solve, Problem };  // the solving level and the problem level

// The dialog's boxes and screen as the analysis uses them: the Qt dialog
// implements it for the desktop program, the tests with plain fakes.
class DialogView {
   public:
    virtual ~DialogView() = default;

    // Cell box k shows cell k: row k / 9, column k % 9. Texts are UTF-8.
    virtual void SetCellText(int cell, std::string_view text) = 0;
    // Writes "%d" of every value other than 0 into its box, in row-major
    // order, and leaves the other boxes alone: the same calls of
    // SetCellText, which is what it makes unless a view overrides it to
    // write all the boxes at once (the analysis shows the grid twice a press).
    virtual void ShowCellValues(const CellValues& values);
    virtual void SetLevelText(LevelBox box, std::string_view text) = 0;
    // The box's current text; the view stays valid until the next call.
    virtual std::string_view GetCellText(int cell) = 0;
    // Every box's number as the analysis reads it (ReadCellNumber), in
    // row-major order: the same calls of GetCellText, unless a view
    // overrides it to read all the boxes at once.
    virtual void ReadCellNumbers(CellValues& numbers);
    // One of the engine's messages, modal with an OK button, in the view's
    // language; returns once the user has closed it.
    virtual void ShowMessage(const MessageNote& message) = 0;
    // Asks for the whole dialog to be redrawn (and so recoloured) when the
    // event loop next runs; never paints on the spot.
    virtual void RequestRepaint() = 0;
    // Puts the focus on cell box k with its text selected, so that the user
    // can correct a value the analysis refused.
    virtual void FocusCell(int cell) = 0;
    // Called during the search every few thousand steps and at every
    // solution, once the solution is recorded, so that a view can show the
    // progress and offer to cancel. Stop ends the search at once; the
    // solutions recorded so far stay. It must be cheap: it runs inside the
    // search.
    virtual SearchCommand PollSearch(const SearchProgress& /*progress*/) { return SearchCommand::Continue; }
};

}  // namespace vexa
