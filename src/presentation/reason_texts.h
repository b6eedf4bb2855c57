#pragma once

#include <string>

#include "board/placements.h"
#include "engine/next_step.h"
#include "presentation/message_texts.h"

namespace vexa {

// "3 行 5 列" / "row 3, column 5" for a row-major cell index.
std::string CellName(int cell, Language language);
// A unit by kind and index 0..8: "3 行目" / "row 3", "4 番目のブロック" / "box 4".
std::string UnitName(PairUnit kind, int unit, Language language);
// Why a found digit stands, in the program's voice: the sweep that wrote it
// and the level of that press. Empty for a reason not known.
std::string ReasonText(const CellReason& reason, Language language);
// The hint for the next press, in the wording of the reasons: the cell
// its first digit goes to, the rule and unit that give it and the level;
// or that the press needs the search, or what it would refuse or say.
std::string HintText(const NextStep& next, Language language);
// Why a pair rule ruled a digit out of a cell.
std::string EliminationText(const PairElimination& elimination, Language language);

}  // namespace vexa
