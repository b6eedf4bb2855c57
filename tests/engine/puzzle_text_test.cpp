// Puzzles read from exchanged text: which forms are taken, how '-' is read,
// and which texts hold no puzzle.
#include "engine/puzzle_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vexa {
namespace {

// The first sample puzzle, '0' for an empty cell.
const std::string kSample =
    "000000000000000001000002030002000400003050000004600007050100000080000020090760000";
const std::string kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

std::string Digits(const PuzzleDigits& puzzle) {
    std::string line;
    for (const std::int8_t digit : puzzle) line += static_cast<char>('0' + digit);
    return line;
}

// `text` with every '0' replaced by `marker`.
std::string WithMarker(std::string text, char marker) {
    for (char& ch : text) {
        if (ch == '0') ch = marker;
    }
    return text;
}

struct Accepted {
    const char* name;
    std::string text;
    std::string puzzle;  // the expected cells, '0' empty
};

TEST(PuzzleTextTest, AcceptedForms) {
    const Accepted cases[] = {
        {"LineWithDots", WithMarker(kSample, '.'), kSample},
        {"LineWithZeros", kSample, kSample},
        {"LineWithDashes", WithMarker(kSample, '-'), kSample},
        {"LineWithStars", WithMarker(kSample, '*'), kSample},
        {"LineWithLowerX", WithMarker(kSample, 'x'), kSample},
        {"LineWithUpperX", WithMarker(kSample, 'X'), kSample},
        {"LineWithUnderscores", WithMarker(kSample, '_'), kSample},
        {"LineWithSpacesAndLineEnd", "  " + WithMarker(kSample, '.') + " \t\r\n", kSample},
        {"SolvedGridHasNoMarker", kSolved, kSolved},
        {"ByteOrderMarkAndBlankLines", "\xEF\xBB\xBF\n\n" + kSample + "\n\n", kSample},
        {"LineWithBarsBetweenRows",
         "...|...|...|...|...|..1|...|..2|.3.|..2|...|4..|..3|.5.|...|..4|6..|..7|"
         ".5.|1..|...|.8.|...|.2.|.9.|76.|...",
         kSample},
        {"LineWithSpacesBetweenCells",
         ". . . . . . . . . . . . . . . . . 1 . . . . . 2 . 3 . . . 2 . . . 4 . . . . 3 . 5 . . . . . . 4 6 "
         ". . "
         ". . 7 . 5 . 1 . . . . . . 8 . . . . . 2 . . 9 . 7 6 . . . .",
         kSample},
        {"NineLinesOfNine",
         ".........\n........1\n.....2.3.\n..2...4..\n..3.5....\n..46....7\n.5.1.....\n.8.....2.\n.9.76....",
         kSample},
        {"NineLinesCrLf",
         "000000000\r\n000000001\r\n000002030\r\n002000400\r\n003050000\r\n004600007\r\n050100000\r\n"
         "080000020\r\n090760000\r\n",
         kSample},
        {"NineLinesCrOnly",
         "000000000\r000000001\r000002030\r002000400\r003050000\r004600007\r050100000\r080000020\r090760000",
         kSample},
        {"BoxedGrid", R"(
+-------+-------+-------+
| . . . | . . . | . . . |
| . . . | . . . | . . 1 |
| . . . | . . 2 | . 3 . |
+-------+-------+-------+
| . . 2 | . . . | 4 . . |
| . . 3 | . 5 . | . . . |
| . . 4 | 6 . . | . . 7 |
+-------+-------+-------+
| . 5 . | 1 . . | . . . |
| . 8 . | . . . | . 2 . |
| . 9 . | 7 6 . | . . . |
+-------+-------+-------+
)",
         kSample},
        {"DashBordersWithZeros", R"(
0 0 0 | 0 0 0 | 0 0 0
0 0 0 | 0 0 0 | 0 0 1
0 0 0 | 0 0 2 | 0 3 0
---------------------
0 0 2 | 0 0 0 | 4 0 0
0 0 3 | 0 5 0 | 0 0 0
0 0 4 | 6 0 0 | 0 0 7
------+-------+------
0 5 0 | 1 0 0 | 0 0 0
0 8 0 | 0 0 0 | 0 2 0
0 9 0 | 7 6 0 | 0 0 0
)",
         kSample},
        // A nine-dash border line is a border here: the grid uses '.'.
        {"CompactGridWithNineDashBorders", R"(
...|...|...
...|...|..1
...|..2|.3.
---+---+---
..2|...|4..
..3|.5.|...
..4|6..|..7
---------
.5.|1..|...
.8.|...|.2.
.9.|76.|...
)",
         kSample},
        // A solved grid has no marker at all: its dash lines are borders.
        {"SolvedGridWithDashBorders",
         "534|678|912\n672|195|348\n198|342|567\n---+---+---\n859|761|423\n426|853|791\n713|924|856\n"
         "---------\n961|537|284\n287|419|635\n345|286|179\n",
         kSolved},
        // Dashes as the empty marker: the first row is all empty cells.
        {"DashMarkerGridWithBars", R"(
---|---|---
---|---|--1
---|--2|-3-
--2|---|4--
--3|-5-|---
--4|6--|--7
-5-|1--|---
-8-|---|-2-
-9-|76-|---
)",
         kSample},
        // Dashes as the empty marker and as borders: a dash line with '+' or
        // with other than nine dashes is a border.
        {"DashMarkerGridWithDashBorders",
         "---|---|---\n---|---|--1\n---|--2|-3-\n---+---+---\n--2|---|4--\n--3|-5-|---\n--4|6--|--7\n"
         "-------------\n-5-|1--|---\n-8-|---|-2-\n-9-|76-|---\n",
         kSample},
        {"DashMarkerGridWithPlusOnlyLines", R"(
- - - | - - - | - - -
- - - | - - - | - - 1
- - - | - - 2 | - 3 -
+     +       +
- - 2 | - - - | 4 - -
- - 3 | - 5 - | - - -
- - 4 | 6 - - | - - 7
- 5 - | 1 - - | - - -
- 8 - | - - - | - 2 -
- 9 - | 7 6 - | - - -
)",
         kSample},
        {"CaptionsAroundAGrid",
         "Puzzle #1 (hard), from the club's sheet:\n\n" + WithMarker(kSample, '.') + "\nGood luck!\n",
         kSample},
        {"FirstOfTwoPuzzles", kSample + "\n" + kSolved + "\n", kSample},
        // A line with two kinds of marker is no puzzle; the next line is.
        {"MixedMarkersSkipped", WithMarker(kSample, '.').replace(0, 1, "0") + "\n" + kSolved, kSolved},
        // Eight rows, then text: the grid is broken; the line after is taken.
        {"BrokenGridSkipped",
         "123456789\n123456789\n123456789\n123456789\n123456789\n123456789\n123456789\n"
         "123456789\nend\n" +
             kSample,
         kSample},
    };
    for (const Accepted& c : cases) {
        const std::optional<PuzzleDigits> puzzle = FindPuzzleInText(c.text);
        ASSERT_TRUE(puzzle.has_value()) << c.name;
        EXPECT_EQ(Digits(*puzzle), c.puzzle) << c.name;
    }
}

TEST(PuzzleTextTest, RejectedForms) {
    const std::string grid =
        ".........\n........1\n.....2.3.\n..2...4..\n..3.5....\n..46....7\n.5.1.....\n.8.....2.\n.9.76....\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"Empty", ""},
        {"OnlyBlankLines", "\n \r\n\t\n"},
        {"EightyCells", kSample.substr(1)},
        {"EightyTwoCells", kSample + "0"},
        {"TwoMarkerKinds", WithMarker(kSample, '.').replace(0, 1, "0")},
        {"DashesBesideAnotherMarker", WithMarker(kSample, '.').replace(0, 2, "--")},
        {"EightRows", grid.substr(10)},
        {"RowOfTenCells", grid.substr(0, 9) + "." + grid.substr(9)},
        {"BlankLineInsideAGrid", grid.substr(0, 30) + "\n" + grid.substr(30)},
        {"TextLineInsideAGrid", grid.substr(0, 30) + "row 4:\n" + grid.substr(30)},
        {"FullWidthDigits", "\xEF\xBC\x91" + kSample.substr(1)},  // '１' in place of the first cell
        {"CommaSeparated", "5,3,0,0,7,0,0,0,0\n"},
        {"BinaryBytes", std::string("\x05\x03\x00\x00\x07\x00\x00\x00\x00", 9) + std::string(72, '\0')},
    };
    for (const auto& c : cases) EXPECT_FALSE(FindPuzzleInText(c.text).has_value()) << c.name;
}

}  // namespace
}  // namespace vexa
