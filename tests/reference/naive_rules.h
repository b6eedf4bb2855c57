#pragma once

#include <cstdint>
#include <string_view>

#include "board/board.h"
#include "presentation/box_text.h"
#include "presentation/dialog_view.h"
#include "reference/mirrored_board.h"

// Naive forms of the rules of levels 0 to 2 and of the grid transfer, with
// the same contracts as the program's versions of the same names.
namespace vexa::reference {

std::int32_t ReadCellNumber(std::string_view utf8Text);
IntText FormatInt(std::int32_t value);

void ShowGrid(const Board& board, DialogView& view);
void ReadGridFromEdits(Board& board, DialogView& view);
void MarkCandidates(MirroredBoard& board);
bool ApplySingles(MirroredBoard& board, DialogView& view);

}  // namespace vexa::reference
