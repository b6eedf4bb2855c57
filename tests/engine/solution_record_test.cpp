// The solution record: its exact bytes, and failures to open or to write it.
#include "engine/solution_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/child_process.h"
#include "support/scratch_dir.h"

namespace vexa {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Board SolvedBoard() {
    const char* grid = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    Board board;
    for (int k = 0; k < kCellCount; ++k) board.cells[k].value = grid[k] - '0';
    return board;
}

TEST(SolutionRecord, AppendsOneBlockPerSolutionAfterWhatIsThere) {
    const auto path = testing::ScratchDir() / "record_blocks.txt";
    SolutionRecord record(path.string());
    ASSERT_TRUE(record.Empty());
    Board board = SolvedBoard();
    ASSERT_TRUE(record.Append(board));
    board.cells[0].value = 12;  // any value is printed as "%2d" would print it
    board.cells[1].value = -4;
    ASSERT_TRUE(record.Append(board));
    const std::string first =
        " 5, 3, 4, 6, 7, 8, 9, 1, 2\n 6, 7, 2, 1, 9, 5, 3, 4, 8\n 1, 9, 8, 3, 4, 2, 5, 6, 7\n"
        " 8, 5, 9, 7, 6, 1, 4, 2, 3\n 4, 2, 6, 8, 5, 3, 7, 9, 1\n 7, 1, 3, 9, 2, 4, 8, 5, 6\n"
        " 9, 6, 1, 5, 3, 7, 2, 8, 4\n 2, 8, 7, 4, 1, 9, 6, 3, 5\n 3, 4, 5, 2, 8, 6, 1, 7, 9\n\n";
    std::string second = first;
    second.replace(0, 6, "12,-4,");
    EXPECT_EQ(ReadAll(path), first + second);
    ASSERT_TRUE(record.Empty());
    EXPECT_EQ(ReadAll(path), "");
}

TEST(SolutionRecord, CreatesAMissingFileOnAppend) {
    const auto path = testing::ScratchDir() / "record_missing.txt";
    std::filesystem::remove(path);
    ASSERT_TRUE(SolutionRecord(path.string()).Append(SolvedBoard()));
    EXPECT_EQ(ReadAll(path).size(), 9u * 27u + 1u);
}

TEST(SolutionRecord, OpenFailureIsReported) {
    const auto folder = testing::ScratchDir() / "record_folder";
    std::filesystem::create_directories(folder);
    SolutionRecord record(folder.string());  // a folder cannot be opened for writing
    EXPECT_FALSE(record.Empty());
    EXPECT_FALSE(record.Append(SolvedBoard()));
}

TEST(SolutionRecord, KnowsItsLengthWithoutAskingTheFileSystem) {
    const auto path = testing::ScratchDir() / "record_length.txt";
    { std::ofstream(path, std::ios::binary) << "kept"; }
    SolutionRecord record(path.string());
    EXPECT_EQ(record.size(), -1);  // neither emptied nor appended to yet
    ASSERT_TRUE(record.Append(SolvedBoard()));
    EXPECT_EQ(record.size(), 4 + 244);  // learnt from the file once
    ASSERT_TRUE(record.Append(SolvedBoard()));
    EXPECT_EQ(record.size(), 4 + 2 * 244);
    ASSERT_TRUE(record.Empty());
    EXPECT_EQ(record.size(), 0);
    ASSERT_TRUE(record.Append(SolvedBoard()));
    EXPECT_EQ(record.size(), 244);
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(path)), record.size());
}

// A disk that fills up in the middle of a block: the part of the block that
// went in is cut off again, so the record ends on a whole block.
TEST(SolutionRecord, ABlockThatDoesNotFitIsCutOffAgain) {
    const auto path = testing::ScratchDir() / "record_limited.txt";
    SolutionRecord record(path.string());
    ASSERT_TRUE(record.Empty());
    // Room for two blocks and 100 bytes of a third: each later append
    // writes 100 bytes before it fails.
    const int result = testing::RunInChild([&] {
        if (!testing::LimitFileSize(2 * 244 + 100)) return 100;
        int appended = 0;  // bit n: append n went through
        for (int n = 0; n < 4; ++n) appended |= record.Append(SolvedBoard()) ? 1 << n : 0;
        return appended | (record.size() == 2 * 244 ? 16 : 0);
    });
    EXPECT_EQ(result, 1 | 2 | 16) << "appends 0 and 1 work, 2 and 3 fail, the length is still two blocks";
    const std::string text = ReadAll(path);
    ASSERT_EQ(text.size(), 2u * 244u);
    EXPECT_EQ(text.substr(0, 244), text.substr(244));
}

TEST(SolutionRecord, WriteFailureIsReported) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    EXPECT_FALSE(SolutionRecord("/dev/full").Append(SolvedBoard()));
}

}  // namespace
}  // namespace vexa
