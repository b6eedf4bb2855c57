// Puzzles read from text by the one rule of paste, drop and vexa-cli: which
// forms give which puzzles on which lines, how '-' is read, what is skipped,
// and where and why a text breaks the rule.
#include "formats/puzzle_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vexa {
namespace {

// The first sample puzzle, '0' for an empty cell.
const std::string kSample =
    "000000000000000001000002030002000400003050000004600007050100000080000020090760000";
const std::string kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
const std::string kDotGrid =
    ".........\n........1\n.....2.3.\n..2...4..\n..3.5....\n..46....7\n.5.1.....\n.8.....2.\n.9.76....\n";

std::string Digits(const Puzzle& puzzle) {
    std::string line;
    for (const std::int8_t digit : puzzle) line += static_cast<char>('0' + digit);
    return line;
}

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, char from, char to) {
    for (char& ch : text) {
        if (ch == from) ch = to;
    }
    return text;
}

// `text` with every '0' replaced by `mark`.
std::string WithMark(std::string text, char mark) { return Replaced(std::move(text), '0', mark); }

// `text` as a Japanese input method types it: printable ASCII as its
// full-width form (U+FF01..U+FF5E), a space as the ideographic space U+3000.
std::string FullWidth(std::string_view text) {
    std::string wide;
    for (const char ch : text) {
        if (ch == ' ') {
            wide += "\xE3\x80\x80";
        } else if (ch > ' ' && ch < '\x7F') {
            const unsigned code = 0xFF01u + static_cast<unsigned>(ch - '!');
            wide += static_cast<char>(0xE0 | (code >> 12));
            wide += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            wide += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            wide += ch;
        }
    }
    return wide;
}

// kSample as a grid framed with '+', '-' and '|', its empty cells dots.
const std::string kFramedGrid =
    "+---+---+---+\n|...|...|...|\n|...|...|..1|\n|...|..2|.3.|\n+---+---+---+\n"
    "|..2|...|4..|\n|..3|.5.|...|\n|..4|6..|..7|\n+---+---+---+\n"
    "|.5.|1..|...|\n|.8.|...|.2.|\n|.9.|76.|...|\n+---+---+---+\n";

struct Found {
    std::int64_t line;
    std::string puzzle;  // the cells, '0' empty
    bool operator==(const Found&) const = default;
};

struct Outcome {
    std::vector<Found> puzzles;
    std::optional<TextError> error;
    std::int64_t linesRead = 0;
};

Outcome ReadAll(PuzzleTextReader& reader) {
    Outcome outcome;
    while (const auto puzzle = reader.Next())
        outcome.puzzles.push_back({puzzle->line, Digits(puzzle->cells)});
    EXPECT_FALSE(reader.Next().has_value()) << "a reader that has ended stays ended";
    outcome.error = reader.error();
    outcome.linesRead = reader.linesRead();
    return outcome;
}

// Reads `text` whole and as a stream; both must agree.
Outcome Read(const std::string& text) {
    PuzzleTextReader whole(text);
    const Outcome outcome = ReadAll(whole);
    std::istringstream in(text);
    PuzzleTextReader streamed(in);
    const Outcome fromStream = ReadAll(streamed);
    EXPECT_EQ(fromStream.puzzles, outcome.puzzles);
    EXPECT_EQ(fromStream.error.has_value(), outcome.error.has_value());
    if (fromStream.error && outcome.error) {
        EXPECT_EQ(fromStream.error->line, outcome.error->line);
        EXPECT_EQ(fromStream.error->what, outcome.error->what);
    }
    EXPECT_EQ(fromStream.linesRead, outcome.linesRead);
    return outcome;
}

struct ValidCase {
    const char* name;
    std::string text;
    std::vector<Found> puzzles;
};

TEST(PuzzleTextTest, ValidFormsGiveTheirPuzzlesAndLines) {
    const ValidCase cases[] = {
        {"LineWithDots", WithMark(kSample, '.'), {{1, kSample}}},
        {"LineWithZeros", kSample, {{1, kSample}}},
        {"LineWithDashes", WithMark(kSample, '-'), {{1, kSample}}},
        {"LineWithStars", WithMark(kSample, '*'), {{1, kSample}}},
        {"LineWithLowerX", WithMark(kSample, 'x'), {{1, kSample}}},
        {"LineWithUpperX", WithMark(kSample, 'X'), {{1, kSample}}},
        {"LineWithLowerAndUpperX", WithMark(kSample, 'x').replace(0, 1, "X"), {{1, kSample}}},
        {"LineWithUnderscores", WithMark(kSample, '_'), {{1, kSample}}},
        {"LineWithSpacesAndLineEnd", "  " + WithMark(kSample, '.') + " \t\r\n", {{1, kSample}}},
        {"SolvedGridHasNoMark", kSolved, {{1, kSolved}}},
        {"ByteOrderMarkAndBlankLines", "\xEF\xBB\xBF\n\n" + kSample + "\n\n", {{3, kSample}}},
        {"ByteOrderMarkBeforeThePuzzle", "\xEF\xBB\xBF" + kSample, {{1, kSample}}},
        {"LineWithBarsBetweenRows",
         "...|...|...|...|...|..1|...|..2|.3.|..2|...|4..|..3|.5.|...|..4|6..|..7|"
         ".5.|1..|...|.8.|...|.2.|.9.|76.|...",
         {{1, kSample}}},
        {"LineWithSpacesBetweenCells",
         ". . . . . . . . . . . . . . . . . 1 . . . . . 2 . 3 . . . 2 . . . 4 . . . . 3 . 5 . . . . . . 4 6 "
         ". . . . 7 . 5 . 1 . . . . . . 8 . . . . . 2 . . 9 . 7 6 . . . .",
         {{1, kSample}}},
        {"NineLinesOfNine", kDotGrid, {{1, kSample}}},
        {"NineLinesCrLf",
         "000000000\r\n000000001\r\n000002030\r\n002000400\r\n003050000\r\n004600007\r\n050100000\r\n"
         "080000020\r\n090760000\r\n",
         {{1, kSample}}},
        {"NineLinesCrOnly",
         "000000000\r000000001\r000002030\r002000400\r003050000\r004600007\r050100000\r080000020\r090760000",
         {{1, kSample}}},
        {"BoxedGrid",
         R"(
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
         {{3, kSample}}},
        {"DashBordersWithZeros",
         R"(0 0 0 | 0 0 0 | 0 0 0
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
         {{1, kSample}}},
        // A nine-dash border line is a border here: the grid uses '.'.
        {"CompactGridWithNineDashBorders",
         R"(...|...|...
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
         {{1, kSample}}},
        // A solved grid has no mark at all: its dash lines are borders.
        {"SolvedGridWithDashBorders",
         "534|678|912\n672|195|348\n198|342|567\n---+---+---\n859|761|423\n426|853|791\n713|924|856\n"
         "---------\n961|537|284\n287|419|635\n345|286|179\n",
         {{1, kSolved}}},
        // Dashes as the empty mark: the first row is all empty cells.
        {"DashMarkGridWithBars",
         "---|---|---\n---|---|--1\n---|--2|-3-\n--2|---|4--\n--3|-5-|---\n--4|6--|--7\n-5-|1--|---\n"
         "-8-|---|-2-\n-9-|76-|---\n",
         {{1, kSample}}},
        // Dashes as the empty mark and as borders: a dash line with '+' or
        // with other than nine dashes is a border.
        {"DashMarkGridWithDashBorders",
         "---|---|---\n---|---|--1\n---|--2|-3-\n---+---+---\n--2|---|4--\n--3|-5-|---\n--4|6--|--7\n"
         "-------------\n-5-|1--|---\n-8-|---|-2-\n-9-|76-|---\n",
         {{1, kSample}}},
        {"DashMarkGridWithPlusOnlyLines",
         "- - - | - - - | - - -\n- - - | - - - | - - 1\n- - - | - - 2 | - 3 -\n+     +       +\n"
         "- - 2 | - - - | 4 - -\n- - 3 | - 5 - | - - -\n- - 4 | 6 - - | - - 7\n- 5 - | 1 - - | - - -\n"
         "- 8 - | - - - | - 2 -\n- 9 - | 7 6 - | - - -\n",
         {{1, kSample}}},
        {"TitlesAndCommentsAroundAPuzzle",
         "Puzzle #1 (hard), from the club's sheet:\n\n" + WithMark(kSample, '.') +
             "\nGood luck!\n# the end\n",
         {{3, kSample}}},
        {"IndentedCommentAndTitles", "  # a comment\n\t(1) easy\n=====\n" + kSample + "\n", {{4, kSample}}},
        // Puzzle files as they circulate: '#' header lines, section titles.
        {"HeaderLinesAndSectionTitles",
         "#A someone\r\n#D a hard one\r\n[Puzzle]\r\n" + Replaced(kDotGrid, '\n', '\r') + "[State]\r\n" +
             kDotGrid,
         {{4, kSample}, {14, kSample}}},
        // Full-width digits, as a Japanese input method types them.
        {"FullWidthFive", "\xEF\xBC\x95" + kSolved.substr(1), {{1, kSolved}}},
        {"FullWidthDigitsAndZeros",
         "\xEF\xBC\x90\xEF\xBC\x90\xEF\xBC\x90" + kSample.substr(3, 14) + "\xEF\xBC\x91" + kSample.substr(18),
         {{1, kSample}}},
        {"FullWidthGridRows",
         "\xEF\xBC\x95\xEF\xBC\x93\xEF\xBC\x94 678 912\n" +
             [] {
                 std::string rows;
                 for (int r = 1; r < 9; ++r) rows += kSolved.substr(9 * r, 9) + "\n";
                 return rows;
             }(),
         {{1, kSolved}}},
        // The other full-width forms of ASCII, and the ideographic space.
        {"FullWidthDots", FullWidth(WithMark(kSample, '.')), {{1, kSample}}},
        {"FullWidthStarsAndIdeographicSpaces",
         "\xE3\x80\x80" + FullWidth(WithMark(kSample, '*')) + "\xE3\x80\x80",
         {{1, kSample}}},
        {"FullWidthFramedGrid", FullWidth(kFramedGrid), {{2, kSample}}},
        {"FullWidthDashesAsEmptyMarks", FullWidth(WithMark(kSample, '-')), {{1, kSample}}},
        {"FullWidthTitleIsSkipped", FullWidth("# set one") + "\n" + kSample, {{2, kSample}}},
        // One after another: lines, grids, grids back to back, framed grids.
        {"ManyPuzzles",
         "# a set\n" + kSample + "\n" + kSolved + "\n\nTwo grids:\n" + kDotGrid +
             Replaced(kDotGrid, '.', '_') + "+---+\n\n" + WithMark(kSample, '*') + "\n",
         {{2, kSample}, {3, kSolved}, {6, kSample}, {15, kSample}, {26, kSample}}},
        {"FrameShareBetweenTwoGrids",
         "+-----+\n" + kDotGrid + "+-----+\n" + kDotGrid + "+-----+\n",
         {{2, kSample}, {12, kSample}}},
        // Runs of border lines, however long, count every line.
        {"LongBorderRuns",
         [] {
             std::string text;
             for (int i = 0; i < 500; ++i) text += i % 2 ? "+-----+\n" : " | \n";
             text += kDotGrid.substr(0, 10);
             for (int i = 0; i < 1000; ++i) text += "---------------\n";
             return text + kDotGrid.substr(10) + std::string(300, '-') + "\n|\n" + kSolved + "\n";
         }(),
         {{501, kSample}, {1512, kSolved}}},
        {"LineNumbersCountEveryLineEnd",
         "a\rb\r\n\n" + kSample + "\r" + kSolved,
         {{4, kSample}, {5, kSolved}}},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Read(c.text);
        EXPECT_FALSE(outcome.error.has_value()) << outcome.error->line << ": " << outcome.error->what;
        EXPECT_EQ(outcome.puzzles, c.puzzles);
    }
}

TEST(PuzzleTextTest, TextsWithoutMatterHoldNoPuzzleAndNoError) {
    const struct {
        const char* name;
        std::string text;
        std::int64_t lines;
    } cases[] = {
        {"Empty", "", 0},
        {"ByteOrderMarkOnly", "\xEF\xBB\xBF", 1},
        {"OnlyBlankLines", "\n \r\n\t\n", 3},
        {"CommentsAndTitles", "# only\nTitles:\n  and comments\n\n", 4},
        {"FullWidthLetters", "\xEF\xBC\xA1\xEF\xBC\xA2\n", 1},  // Ａ Ｂ: no digits
        {"BinaryBytes", std::string("\x05\x03\x00\x00\x07\x00\x00\x00\x00", 9) + std::string(72, '\0'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Read(c.text);
        EXPECT_TRUE(outcome.puzzles.empty());
        EXPECT_FALSE(outcome.error.has_value());
        EXPECT_EQ(outcome.linesRead, c.lines);
        EXPECT_FALSE(FirstPuzzleInText(c.text).has_value());
    }
}

struct BrokenCase {
    const char* name;
    std::string text;
    std::int64_t line;  // of the error
    std::string what;   // the whole description
    std::size_t puzzlesBefore = 0;
};

TEST(PuzzleTextTest, TheFirstPlaceThatBreaksTheRuleIsNamed) {
    const std::string good = WithMark(kSolved, '.').replace(0, 1, ".");
    const std::string forms =
        " (a puzzle line holds only cells, 1-9 or an empty mark 0 . - * x _, and borders | + - and spaces)";
    const BrokenCase cases[] = {
        {"EightyCells", kSample.substr(1), 1, "a puzzle line has 81 cells and a grid row 9; this one has 80"},
        {"EightyTwoCells", kSample + "0", 1, "a puzzle line has 81 cells and a grid row 9; this one has 82"},
        {"ThreeCellsAfterTwoPuzzles", good + "\n" + good + "\n" + good.substr(0, 3) + "\n" + good, 3,
         "a puzzle line has 81 cells and a grid row 9; this one has 3", 2},
        // A tab is a border: in place of a cell it leaves 80.
        {"TabInPlaceOfACell", good.substr(0, 40) + "\t" + good.substr(41), 1,
         "a puzzle line has 81 cells and a grid row 9; this one has 80"},
        {"HashAtColumn41", good.substr(0, 40) + "#" + good.substr(41), 1,
         "unexpected '#' at column 41" + forms},
        {"NoteAfterTheCells", good + " # a note", 1, "unexpected '#' at column 83" + forms},
        {"NulInARow", good.substr(0, 4) + std::string(1, '\0') + good.substr(5), 1,
         "unexpected byte 0x00 at column 5" + forms},
        {"CommaSeparated", "5,3,0,0,7,0,0,0,0\n", 1, "unexpected ',' at column 2" + forms},
        {"HiraganaInARow", "\xEF\xBC\x95" + good.substr(1, 10) + "\xE3\x81\x82" + good.substr(12), 1,
         "unexpected '\xE3\x81\x82' (U+3042) at column 12" + forms},
        {"BrokenUtf8InARow", good.substr(0, 9) + "\xE3\x81" + good.substr(9), 1,
         "unexpected byte 0xE3 at column 10" + forms},
        {"InvisibleCharacterInARow", good.substr(0, 9) + "\xE2\x80\x8B" + good.substr(9), 1,
         "unexpected U+200B at column 10" + forms},
        {"TwoMarkKinds", WithMark(kSample, '.').replace(0, 1, "0"), 1,
         "'.' at column 2 is a second kind of empty cell; this puzzle uses '0'"},
        {"SecondMarkLaterInTheLine", "# set\n" + good.substr(0, 10) + "x" + good.substr(11), 2,
         "'x' at column 11 is a second kind of empty cell; this puzzle uses '.'"},
        {"SecondMarkInTheLastCell", good.substr(0, 80) + "_", 1,
         "'_' at column 81 is a second kind of empty cell; this puzzle uses '.'"},
        {"FullWidthZeroBesideDots", "\xEF\xBC\x90" + WithMark(kSample, '.').substr(1), 1,
         "'.' at column 2 is a second kind of empty cell; this puzzle uses '0'"},
        {"SecondMarkInALaterRow", kDotGrid.substr(0, 40) + "0" + kDotGrid.substr(41), 5,
         "'0' at column 1 is a second kind of empty cell; this puzzle uses '.'"},
        // With '-' as a border, 79 cells; with '-' as the mark, a second kind.
        {"DashesBesideAnotherMark", WithMark(kSample, '.').replace(0, 2, "--"), 1,
         "'.' at column 3 is a second kind of empty cell; this puzzle uses '-'"},
        // Dashes are cells here: their count is the one named.
        {"DashLineOfEightyCells", WithMark(kSample, '-').substr(1), 1,
         "a puzzle line has 81 cells and a grid row 9; this one has 80"},
        {"GridCutShortAfterSevenRows", "Grid:\n" + kDotGrid.substr(0, 70) + "\nmore text\n", 2,
         "a grid has 9 rows; this one ends after 7 rows"},
        {"GridCutShortByTheEnd", kDotGrid.substr(10), 1, "a grid has 9 rows; this one ends after 8 rows"},
        {"BlankLineInsideAGrid", kDotGrid.substr(0, 30) + "\n" + kDotGrid.substr(30), 1,
         "a grid has 9 rows; this one ends after 3 rows"},
        {"TitleInsideAGrid", kDotGrid.substr(0, 30) + "row 4:\n" + kDotGrid.substr(30), 1,
         "a grid has 9 rows; this one ends after 3 rows"},
        {"LoneRow", "Row one:\n123456789\n", 2, "a grid has 9 rows; this one ends after 1 row"},
        {"RowOfTenCells", kDotGrid.substr(0, 9) + "." + kDotGrid.substr(9), 1,
         "a puzzle line has 81 cells and a grid row 9; this one has 10"},
        {"RowOfEightInsideAGrid", kDotGrid.substr(0, 20) + kDotGrid.substr(21), 3,
         "a grid row has 9 cells; this one has 8"},
        {"StrayInsideAGrid", kDotGrid.substr(0, 24) + "a" + kDotGrid.substr(25), 3,
         "unexpected 'a' at column 5" + forms},
        {"BorderLineAwayFromAPuzzle", "Title\n-------------\n\n" + kSample + "\n", 2,
         "a border line outside a puzzle (border lines stand above, between or below its rows)"},
        {"BorderLineAfterABlankBelowAPuzzle", kSample + "\n\n+---+\n", 3,
         "a border line outside a puzzle (border lines stand above, between or below its rows)", 1},
        // Both readings stop at once; the one with '-' as a border is named.
        {"CutShortAfterLongBorderRuns",
         kSolved + "\n" + std::string(700, '-') + "\n" +
             [] {
                 std::string text;
                 for (int i = 0; i < 700; ++i) text += "|\n";
                 return text;
             }() +
             kDotGrid.substr(0, 50) + "\n",
         703, "a grid has 9 rows; this one ends after 5 rows", 1},
        {"DateBeforeAPuzzle", "2019-05-12\n" + kSample + "\n", 1,
         "a puzzle line has 81 cells and a grid row 9; this one has 8"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Read(c.text);
        EXPECT_EQ(outcome.puzzles.size(), c.puzzlesBefore);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->line, c.line);
        EXPECT_EQ(outcome.error->what, c.what);
        // Paste and drop: a text broken before its first puzzle gives none.
        EXPECT_EQ(FirstPuzzleInText(c.text).has_value(), c.puzzlesBefore > 0);
    }
}

TEST(PuzzleTextTest, PasteAndDropTakeTheFirstPuzzleWhateverFollows) {
    const std::string after[] = {"\n" + kSample.substr(1), "\n12345678\n", " # a note", "\n-----\n"};
    for (const std::string& text : after) {
        const auto puzzle = FirstPuzzleInText(kSolved + "\n" + WithMark(kSample, '.') + text);
        ASSERT_TRUE(puzzle.has_value()) << text;
        EXPECT_EQ(Digits(*puzzle), kSolved);
    }
    // The text before the first puzzle counts, puzzle lines included.
    EXPECT_FALSE(FirstPuzzleInText(kSample + " # a note\n" + kSolved).has_value());
    const auto fromGrid = FirstPuzzleInText("Puzzle 3\n\n" + kDotGrid + "1234\n");
    ASSERT_TRUE(fromGrid.has_value());
    EXPECT_EQ(Digits(*fromGrid), kSample);
}

TEST(PuzzleTextTest, AStreamIsReadAsTheSameText) {
    // Line ends split across reads, a lone CR before LF, no final line end.
    const std::string text = "\xEF\xBB\xBF# set\r\r\n" + kSample + "\r\n\r" + kDotGrid + kSolved;
    const Outcome outcome = Read(text);
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(outcome.puzzles, (std::vector<Found>{{3, kSample}, {5, kSample}, {14, kSolved}}));
    EXPECT_EQ(outcome.linesRead, 14);
}

// A stream that hands out its text a few bytes at a time, as a pipe or a
// slow disk does, or with no buffer at all (piece 0), as standard input kept
// in step with C's stdio does, and then ends or, as a file on a failing disk
// does, fails: the buffer throws, and the stream is left bad.
class PiecewiseBuffer final : public std::streambuf {
   public:
    PiecewiseBuffer(std::string text, std::size_t piece, bool failsAtTheEnd)
        : m_text(std::move(text)), m_piece(piece), m_fails(failsAtTheEnd) {}

   protected:
    int_type underflow() override {
        if (m_given == m_text.size()) {
            if (m_fails) throw std::ios_base::failure("read error");
            return traits_type::eof();
        }
        if (m_piece == 0) return traits_type::to_int_type(m_text[m_given]);
        char* const begin = m_text.data() + m_given;
        m_given = std::min(m_text.size(), m_given + m_piece);
        setg(begin, begin, m_text.data() + m_given);
        return traits_type::to_int_type(*begin);
    }
    int_type uflow() override {
        if (m_piece > 0) return std::streambuf::uflow();
        const int_type ch = underflow();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) ++m_given;
        return ch;
    }

   private:
    std::string m_text;
    std::size_t m_piece;
    bool m_fails;
    std::size_t m_given = 0;
};

const std::size_t kPieceSizes[] = {0, 1, 2, 3, 8, 81, 82, 1 << 20};

TEST(PuzzleTextTest, AStreamIsReadAlikeWhateverPiecesItComesIn) {
    // CR, LF and CR LF ends that pieces split, a grid, titles, and then a
    // line that breaks the rule.
    const std::string texts[] = {
        "\xEF\xBB\xBF# set\r\r\n" + kSample + "\r\n\r" + kDotGrid + kSolved,
        "Title\r" + kSolved + "\r\r\n\n" + WithMark(kSample, '.') + "\n\r\n" + kDotGrid + "\r12345\r\n" +
            kSample,
    };
    for (const std::string& text : texts) {
        PuzzleTextReader whole(text);
        const Outcome expected = ReadAll(whole);
        for (const std::size_t piece : kPieceSizes) {
            SCOPED_TRACE("pieces of " + std::to_string(piece));
            PiecewiseBuffer buffer(text, piece, false);
            std::istream in(&buffer);
            PuzzleTextReader reader(in);
            const Outcome outcome = ReadAll(reader);
            EXPECT_EQ(outcome.puzzles, expected.puzzles);
            ASSERT_EQ(outcome.error.has_value(), expected.error.has_value());
            if (outcome.error) {
                EXPECT_EQ(outcome.error->line, expected.error->line);
                EXPECT_EQ(outcome.error->what, expected.error->what);
            }
            EXPECT_EQ(outcome.linesRead, expected.linesRead);
        }
    }
    const Outcome broken = Read(texts[1]);
    EXPECT_EQ(broken.puzzles, (std::vector<Found>{{2, kSolved}, {5, kSample}, {7, kSample}}));
    ASSERT_TRUE(broken.error.has_value());
    EXPECT_EQ(broken.error->line, 17);
}

TEST(PuzzleTextTest, AStreamLongerThanOneTakeIsReadWhole) {
    // Some 40 kB of lines with alternating line ends, taken in several
    // chunks by the reader.
    std::string text;
    std::vector<Found> expected;
    for (int line = 1; line <= 500; ++line) {
        text += (line % 2 == 0 ? kSolved : kSample) + (line % 3 == 0 ? "\r\n" : line % 3 == 1 ? "\n" : "\r");
        expected.push_back({line, line % 2 == 0 ? kSolved : kSample});
    }
    const Outcome outcome = Read(text);
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_EQ(outcome.puzzles, expected);
    EXPECT_EQ(outcome.linesRead, 500);
}

TEST(PuzzleTextTest, AReadErrorEndsTheTextAndLeavesTheStreamBad) {
    // The line the error cuts short is not taken.
    for (const std::size_t piece : kPieceSizes) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        PiecewiseBuffer buffer(kSample + "\n" + kSolved + "\n# and then", piece, true);
        std::istream in(&buffer);
        PuzzleTextReader reader(in);
        const Outcome outcome = ReadAll(reader);
        EXPECT_EQ(outcome.puzzles, (std::vector<Found>{{1, kSample}, {2, kSolved}}));
        EXPECT_FALSE(outcome.error.has_value());
        EXPECT_EQ(outcome.linesRead, 2);
        EXPECT_TRUE(in.bad());
    }
}

}  // namespace
}  // namespace vexa
