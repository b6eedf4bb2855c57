// What a puzzle file is read as, the one choice of the load command, a
// dropped ".sdk" file and vexa-cli: text when a first puzzle reads from it,
// else the bytes of a file of 81 bytes or more, else nothing.
#include "formats/puzzle_file_reading.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formats/puzzle_file.h"

namespace vexa {
namespace {

// The ladder puzzle, '.' for an empty cell.
const std::string kLadder =
    ".................1.....2.3...2...4....3.5......46....7.5.1......8.....2..9.76....";

Puzzle ValuesOf(std::string_view cells) {
    Puzzle puzzle{};
    for (std::size_t k = 0; k < puzzle.size(); ++k) {
        puzzle[k] = static_cast<std::int8_t>(cells[k] >= '1' && cells[k] <= '9' ? cells[k] - '0' : 0);
    }
    return puzzle;
}

// The cells with '0' for an empty cell.
std::string Zeros(std::string cells) {
    for (char& ch : cells) {
        if (ch == '.') ch = '0';
    }
    return cells;
}

// The puzzle as nine lines of nine, each ended by `end`.
std::string NineLines(std::string_view cells, std::string_view end) {
    std::string text;
    for (int row = 0; row < 9; ++row) text += std::string(cells.substr(9 * row, 9)) + std::string(end);
    return text;
}

// The cells a file's first bytes give, each byte signed.
Puzzle BytesOf(std::string_view file) {
    Puzzle puzzle{};
    for (std::size_t k = 0; k < puzzle.size(); ++k) puzzle[k] = static_cast<std::int8_t>(file[k]);
    return puzzle;
}

std::string AsBytes(const PuzzleFileBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A file saved from a board of the ladder puzzle: 81 bytes 0..9.
std::string SavedLadder() {
    Board board;
    StoreCellValues(board, ValuesOf(kLadder));
    return AsBytes(EncodePuzzleFile(board));
}

// 281 bytes from a PNG header on: no text, so its first 81 bytes count.
std::string BinaryOf(std::size_t size) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (std::size_t i = bytes.size(); i < size; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    return bytes.substr(0, size);
}

struct FileCase {
    const char* name;
    std::string file;
    PuzzleFileKind kind;
    Puzzle puzzle;  // what it gives
};

TEST(PuzzleFileReadingTest, TextFirstThenBytesAndOnlyAShortFileWithoutTextIsRefused) {
    const Puzzle ladder = ValuesOf(kLadder);
    const std::string saved = SavedLadder();
    const std::string binary = BinaryOf(281);
    const std::string scores = "Scores\n1-0 2-1\n\n" + kLadder + "\n";  // breaks the rule before its puzzle
    const FileCase cases[] = {
        {"NineLinesWithDots", NineLines(kLadder, "\n"), PuzzleFileKind::Text, ladder},
        {"OneLineOf81Digits", Zeros(kLadder), PuzzleFileKind::Text, ladder},
        {"HashHeaderAndNineLines", "# club sheet, week 12\n#\n" + NineLines(kLadder, "\n"),
         PuzzleFileKind::Text, ladder},
        {"PuzzleSectionWithHeaders",
         "#A someone\n#D a hard one\n#L 3\n[Puzzle]\n" + NineLines(kLadder, "\n") + "[State]\n" +
             NineLines(std::string(81, '1'), "\n"),
         PuzzleFileKind::Text, ladder},
        {"CrLfLineEnds", "#A someone\r\n[Puzzle]\r\n" + NineLines(kLadder, "\r\n"), PuzzleFileKind::Text,
         ladder},
        {"CrLineEnds", "#A someone\r[Puzzle]\r" + NineLines(kLadder, "\r"), PuzzleFileKind::Text, ladder},
        {"NoLastLineEnd", NineLines(kLadder, "\n").substr(0, 89), PuzzleFileKind::Text, ladder},
        {"SavedBySave", saved, PuzzleFileKind::Bytes, ladder},
        {"SavedAndMore", saved + "trailing", PuzzleFileKind::Bytes, ladder},
        {"Binary281Bytes", binary, PuzzleFileKind::Bytes, BytesOf(binary)},
        {"TextBreakingTheRuleIsBytes", scores, PuzzleFileKind::Bytes, BytesOf(scores)},
        {"Binary40Bytes", BinaryOf(40), PuzzleFileKind::NotAPuzzleFile, Puzzle{}},
        {"SavedCutTo80Bytes", saved.substr(0, 80), PuzzleFileKind::NotAPuzzleFile, Puzzle{}},
        {"A80CellLine", kLadder.substr(0, 80), PuzzleFileKind::NotAPuzzleFile, Puzzle{}},
        {"CommentsOnly", "# nothing here yet\n", PuzzleFileKind::NotAPuzzleFile, Puzzle{}},
        {"Empty", "", PuzzleFileKind::NotAPuzzleFile, Puzzle{}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleFileReading reading = ReadPuzzleFileHead(c.file, true);
        EXPECT_EQ(reading.kind, c.kind);
        EXPECT_EQ(reading.puzzle, c.puzzle);
    }
}

// A file longer than the part looked at: the text is taken up to the last
// line end of that part, and the bytes are still its first 81.
TEST(PuzzleFileReadingTest, OfALongerFileOnlyWholeLinesAreText) {
    const std::string text = "# set\n" + kLadder + "\n" + kLadder.substr(0, 40);
    const PuzzleFileReading cut = ReadPuzzleFileHead(text, false);
    EXPECT_EQ(cut.kind, PuzzleFileKind::Text);
    EXPECT_EQ(cut.puzzle, ValuesOf(kLadder));
    // The line of cells goes on past the part looked at: no line of text.
    const PuzzleFileReading line = ReadPuzzleFileHead(kLadder, false);
    EXPECT_EQ(line.kind, PuzzleFileKind::Bytes);
    EXPECT_EQ(line.puzzle, BytesOf(kLadder));
    EXPECT_EQ(ReadPuzzleFileHead(kLadder, true).kind, PuzzleFileKind::Text);

    EXPECT_EQ(WholeLinesOf("a\nb\r\nc", false), "a\nb\r\n");
    EXPECT_EQ(WholeLinesOf("a\nb\rc", false), "a\nb\r");
    EXPECT_EQ(WholeLinesOf("abc", false), "");
    EXPECT_EQ(WholeLinesOf("a\nbc", true), "a\nbc");
}

// Every byte of a file saved from values 0..9 is a control character or a
// tab, never a line end or a character a puzzle line starts with: the file
// is one blank line or one title, never text, so it always loads its bytes.
TEST(PuzzleFileReadingTest, AFileSavedFromDigitsIsNeverTakenForText) {
    std::mt19937 random(20240521);
    std::uniform_int_distribution<int> digit(0, 9);
    std::vector<Puzzle> grids;
    for (int v = 0; v <= 9; ++v) {
        Puzzle same{};
        same.fill(static_cast<std::int8_t>(v));  // all 9: all tabs, a blank line
        grids.push_back(same);
        Puzzle tabsFirst{};
        tabsFirst.fill(9);
        tabsFirst[40] = static_cast<std::int8_t>(v);  // the first non-tab byte in the middle
        grids.push_back(tabsFirst);
    }
    for (int i = 0; i < 20000; ++i) {
        Puzzle grid{};
        for (std::int8_t& cell : grid) cell = static_cast<std::int8_t>(digit(random));
        grids.push_back(grid);
    }
    for (const Puzzle& grid : grids) {
        Board board;
        StoreCellValues(board, grid);
        const std::string file = AsBytes(EncodePuzzleFile(board));
        const PuzzleFileReading reading = ReadPuzzleFileHead(file, true);
        ASSERT_EQ(reading.kind, PuzzleFileKind::Bytes) << ::testing::PrintToString(grid);
        ASSERT_EQ(reading.puzzle, grid);
    }
}

// A file that is both: boxes holding the character codes of a puzzle line
// (53 for '5', 46 for '.') save as that line, which reads as text.
TEST(PuzzleFileReadingTest, AFileThatIsBothReadsAsText) {
    Board board;
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = kLadder[static_cast<std::size_t>(k)];
    const PuzzleFileReading reading = ReadPuzzleFileHead(AsBytes(EncodePuzzleFile(board)), true);
    EXPECT_EQ(reading.kind, PuzzleFileKind::Text);
    EXPECT_EQ(reading.puzzle, ValuesOf(kLadder));
}

}  // namespace
}  // namespace vexa
