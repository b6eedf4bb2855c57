// The whole --json report of a set in which every way of ending a puzzle
// comes up, read with a JSON parser as a script reads it: one object per
// press and line, with the keys, types and values the README gives.
#include "cli/json_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "presentation/message_texts.h"
#include "support/boards.h"

namespace vexa {
namespace {

using testing::Json;

const std::vector<std::string> kPressKeys = {"puzzle",       "press", "messages",   "solveLevel",
                                             "problemLevel", "cells", "placements", "candidates"};
const std::vector<std::string> kPlacementKeys = {"cell", "digit", "rule", "unit"};

bool IsIntegerIn(const Json& value, int low, int high) {
    return value.is_number_integer() && value.get<long long>() >= low && value.get<long long>() <= high;
}

// The row, column or box (0-8) of a cell that a hidden single's rule names.
int UnitOf(int cell, const std::string& rule) {
    if (rule == "row") return cell / 9;
    if (rule == "column") return cell % 9;
    return 3 * (cell / 27) + cell % 9 / 3;
}

// Every placement names a cell, the digit it now holds, the rule and, for a
// hidden single, the unit that cell lies in.
void ExpectDocumentedPlacements(const Json& placements, const Json& cells) {
    ASSERT_TRUE(placements.is_array()) << placements;
    for (const Json& placement : placements) {
        ASSERT_TRUE(placement.is_object()) << placement;
        ASSERT_EQ(testing::KeysOf(placement), kPlacementKeys) << placement;
        ASSERT_TRUE(IsIntegerIn(placement["cell"], 0, 80)) << placement;
        const int cell = placement["cell"].get<int>();
        EXPECT_TRUE(IsIntegerIn(placement["digit"], 1, 9)) << placement;
        EXPECT_EQ(placement["digit"], cells[static_cast<std::size_t>(cell)]) << "the digit is in its cell";
        ASSERT_TRUE(placement["rule"].is_string()) << placement;
        const std::string rule = placement["rule"].get<std::string>();
        if (rule == "naked") {
            EXPECT_TRUE(placement["unit"].is_null()) << placement;
        } else {
            EXPECT_TRUE(rule == "row" || rule == "column" || rule == "box") << placement;
            EXPECT_EQ(placement["unit"], UnitOf(cell, rule)) << placement;
        }
    }
}

// One press object: its keys in order, their types, and the values each may
// take. A press that was refused or found the grid full leaves no
// candidates; otherwise a filled cell has none and an empty one lists its
// digits ascending.
void ExpectDocumentedPress(const Json& press) {
    ASSERT_TRUE(press.is_object()) << press;
    ASSERT_EQ(testing::KeysOf(press), kPressKeys) << press;
    EXPECT_TRUE(IsIntegerIn(press["puzzle"], 1, INT_MAX)) << press["puzzle"];
    EXPECT_TRUE(IsIntegerIn(press["press"], 1, INT_MAX)) << press["press"];
    ASSERT_TRUE(press["messages"].is_array()) << press["messages"];
    bool noCandidates = false;
    for (const Json& message : press["messages"]) {
        ASSERT_TRUE(message.is_string()) << message;
        EXPECT_FALSE(message.get<std::string>().empty());
        noCandidates |= message == std::string(msg::kAllEntered) || message == std::string(msg::kOutOfRange);
    }
    EXPECT_TRUE(IsIntegerIn(press["solveLevel"], 0, 3)) << press["solveLevel"];
    EXPECT_TRUE(IsIntegerIn(press["problemLevel"], 0, 3)) << press["problemLevel"];
    const Json& cells = press["cells"];
    ASSERT_TRUE(cells.is_array()) << cells;
    ASSERT_EQ(cells.size(), 81u);
    for (const Json& value : cells) EXPECT_TRUE(value.is_number_integer()) << value;
    ExpectDocumentedPlacements(press["placements"], cells);
    const Json& candidates = press["candidates"];
    ASSERT_TRUE(candidates.is_array()) << candidates;
    ASSERT_EQ(candidates.size(), 81u);
    for (std::size_t k = 0; k < 81; ++k) {
        ASSERT_TRUE(candidates[k].is_string()) << candidates[k];
        const std::string digits = candidates[k].get<std::string>();
        if (noCandidates || cells[k] != 0) {
            EXPECT_EQ(digits, "") << "cell " << k;
            continue;
        }
        for (std::size_t i = 0; i < digits.size(); ++i) {
            EXPECT_TRUE(digits[i] >= '1' && digits[i] <= '9') << digits;
            if (i > 0) {
                EXPECT_LT(digits[i - 1], digits[i]) << "ascending: " << digits;
            }
        }
    }
}

std::string WithHole(int cell) {
    std::string puzzle(testing::kSolvedGrid);
    puzzle[cell] = '.';
    return puzzle;
}

TEST(JsonOutputTest, EveryLineOfASetsReportIsAPressObjectAsDocumented) {
    testing::TempDir dir;
    std::string noSolution = testing::TwoSolutionPuzzle();
    std::swap(noSolution[0], noSolution[9]);
    std::string overflow(81, '.');
    overflow[0] = '5';
    testing::WriteFile(dir / "set.txt", std::string(testing::kLadderPuzzle) + "\n" +
                                            testing::TwoSolutionPuzzle() + "\n" +
                                            std::string(testing::kSolvedGrid) + "\n" + WithHole(40) + "\n" +
                                            noSolution + "\n" + overflow + "\n");
    std::string refused(81, '\0');
    refused[5] = 10;
    testing::WriteFile(dir / "refused.sdk", refused);
    constexpr int kPuzzles = 7;

    const auto result = testing::RunCli(dir.path(), {"--json", "set.txt", "refused.sdk"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.back(), '\n') << "every object ends its line";
    const std::vector<Json> presses = testing::JsonLines(result.out);

    // Puzzles count from 1 in the run, presses from 1 within each puzzle.
    int puzzle = 0;
    int press = 0;
    std::vector<std::string> rules;
    bool searched = false;
    for (const Json& object : presses) {
        SCOPED_TRACE(object.dump().substr(0, 200));
        ExpectDocumentedPress(object);
        if (::testing::Test::HasFatalFailure()) return;
        if (object["puzzle"] != puzzle) {
            EXPECT_EQ(object["puzzle"], puzzle + 1);
            press = 0;
        }
        puzzle = object["puzzle"].get<int>();
        EXPECT_EQ(object["press"], ++press);
        for (const Json& placement : object["placements"])
            rules.push_back(placement["rule"].get<std::string>());
        searched |= object["solveLevel"] == 3;
    }
    EXPECT_EQ(puzzle, kPuzzles);
    // The set reaches every kind of placement and the search.
    for (const char* rule : {"naked", "row", "column", "box"}) {
        EXPECT_NE(std::find(rules.begin(), rules.end(), rule), rules.end()) << rule;
    }
    EXPECT_TRUE(searched);
    // The last press of the refused puzzle file says so.
    EXPECT_EQ(presses.back().value("messages", Json()), testing::Messages({msg::kOutOfRange}));
}

}  // namespace
}  // namespace vexa
