/*
 * Checks the byte form of a puzzle, one signed byte per cell: bytes decode into a Puzzle, whose
 * values are stored in a Board, and a Board encodes back to bytes. Decoding accepts more or fewer
 * than 81 bytes. Encoding narrows each value, so only -128 to 127 survive a round trip.
 */
#include "formats/puzzle_file.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(PuzzleFileTest, BytesAreSignExtendedAndOnlyTheFirst81Count) {
    std::vector<std::uint8_t> bytes(90, 0);
    bytes[0] = 0x05;
    bytes[1] = 0x35;  // the character '5' is the number 53
    bytes[2] = 0x7F;
    // 0x7F and 0x80 lie on either side of the sign bit: 127 stays positive, 128 becomes 128 - 256
    // = -128.
    bytes[3] = 0x80;
    bytes[4] = 0xFF;
    bytes[80] = 0x09;
    bytes[81] = 0x07;  // past the puzzle: ignored
    const Puzzle values = DecodePuzzleFile(bytes);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[1], 53);
    EXPECT_EQ(values[2], 127);
    EXPECT_EQ(values[3], -128);
    EXPECT_EQ(values[4], -1);
    EXPECT_EQ(values[80], 9);
}

// Ten bytes fill cells 0 to 9 and the rest read 0; no bytes at all give an empty puzzle.
TEST(PuzzleFileTest, CellsAShortFileDoesNotCoverAreEmpty) {
    const std::vector<std::uint8_t> bytes(10, 3);
    const Puzzle values = DecodePuzzleFile(bytes);
    for (int k = 0; k < 81; ++k) EXPECT_EQ(values[k], k < 10 ? 3 : 0) << k;
    EXPECT_EQ(DecodePuzzleFile({}), Puzzle{});
}

TEST(PuzzleFileTest, SavingKeepsTheLowEightBitsAndLoadingGivesThemBack) {
    struct Case {
        std::int32_t value;
        std::uint8_t byte;
        std::int32_t loaded;
    };
    // 300 is 0x12C, so its low byte 0x2C loads as 44; 200 is 0xC8, sign bit set, and loads as 200
    // - 256 = -56.
    const Case cases[] = {{0, 0x00, 0},    {5, 0x05, 5},   {12, 0x0C, 12},
                          {300, 0x2C, 44}, {-1, 0xFF, -1}, {200, 0xC8, -56}};
    Board board;
    for (std::size_t i = 0; i < std::size(cases); ++i) board.cells[i].value = cases[i].value;
    const PuzzleFileBytes bytes = EncodePuzzleFile(board);
    const Puzzle loaded = DecodePuzzleFile(bytes);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(bytes[i], cases[i].byte) << cases[i].value;
        EXPECT_EQ(loaded[i], cases[i].loaded) << cases[i].value;
    }
}

TEST(PuzzleFileTest, StoreCellValuesChangesOnlyValues) {
    Board board;
    // These marks sit on the cell that gets the 4, so a store that reset the whole cell would
    // fail.
    board.cells[7].given = 1;
    board.cells[7].found = 1;
    board.cells[7].excluded[3] = 1;
    board.solveLevel = 2;
    Puzzle values{};
    values[7] = 4;
    StoreCellValues(board, values);
    EXPECT_EQ(board.cells[7].value, 4);
    EXPECT_EQ(board.cells[7].given, 1);
    EXPECT_EQ(board.cells[7].found, 1);
    EXPECT_EQ(board.cells[7].excluded[3], 1);
    EXPECT_EQ(board.solveLevel, 2);
}

TEST(PuzzleFileTest, APuzzleFilePathEndsInSdkInAnyCase) {
    for (const char* path : {"a.sdk", "a.SDK", "a.Sdk", ".sdk", "dir.txt/puzzle.sDk", "\xe5\x95\x8f.sdk"}) {
        EXPECT_TRUE(IsPuzzleFilePath(path)) << path;
    }
    // The dot is required, and nothing may follow the ending, not even a slash.
    for (const char* path : {"", "sdk", "a.sdk.txt", "a.sdkx", "a_sdk", "a.sd", "puzzle.sdk/", "a.txt"}) {
        EXPECT_FALSE(IsPuzzleFilePath(path)) << path;
    }
}

}  // namespace
}  // namespace vexa
