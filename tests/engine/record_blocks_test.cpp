// Appending whole blocks of record text, the one way the record, its moves
// and vexa-cli's batches all append: what goes in, what is cut off again
// when the file takes only part, and what is told about it.
#include "record/record_blocks.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "support/boards.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace vexa {
namespace {

constexpr std::int64_t kBlock = testing::kRecordBlockBytes;

// Blocks 0..count-1, each a solved grid with its digits renamed.
std::string Blocks(int count) {
    std::string text;
    for (int n = 0; n < count; ++n) {
        std::string grid(testing::kSolvedGrid);
        for (char& digit : grid) digit = static_cast<char>('1' + (digit - '1' + n) % 9);
        text += testing::RecordBlock(grid);
    }
    return text;
}

int OpenForAppending(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

std::string Describe(const BlockAppend& a) {
    std::ostringstream text;
    text << a.written << ' ' << a.wholeBytes << ' ' << a.kept << ' ' << a.tookAll << ' '
         << a.endsInPartOfBlock << ' ' << a.length;
    return text.str();
}
std::string Described(std::int64_t written, std::int64_t wholeBytes, std::int64_t kept, bool tookAll,
                      bool endsInPartOfBlock, std::int64_t length) {
    return Describe({written, wholeBytes, kept, tookAll, endsInPartOfBlock, length});
}

TEST(AppendWholeBlocksTest, AppendsEveryPieceAfterWhatIsThere) {
    testing::TempDir dir;
    const std::string path = dir / "kaito.txt";
    testing::WriteFile(path, Blocks(1));
    const std::string text = Blocks(3);
    const int fd = OpenForAppending(path);
    ASSERT_GE(fd, 0);
    BlocksInMemory inMemory(text);
    EXPECT_EQ(Describe(AppendWholeBlocks(fd, inMemory)),
              Described(3 * kBlock, 3 * kBlock, 3 * kBlock, true, false, -1));
    ::close(fd);
    EXPECT_EQ(testing::ReadFile(path), Blocks(1) + text);
}

// Text that ends inside a block is cut back to its last whole block.
TEST(AppendWholeBlocksTest, TextEndingInPartOfABlockIsCutBackToItsLastWholeBlock) {
    testing::TempDir dir;
    const std::string path = dir / "kaito.txt";
    testing::WriteFile(path, "x");
    const std::string text = Blocks(2) + Blocks(1).substr(0, 100);
    const int fd = OpenForAppending(path);
    ASSERT_GE(fd, 0);
    BlocksInMemory inMemory(text);
    EXPECT_EQ(Describe(AppendWholeBlocks(fd, inMemory)),
              Described(2 * kBlock + 100, 2 * kBlock, 2 * kBlock, true, false, 1 + 2 * kBlock));
    ::close(fd);
    EXPECT_EQ(testing::ReadFile(path), "x" + Blocks(2));
}

// A disk that fills up (a file size limit, in a child process) at several
// places of the text: the file keeps the whole blocks that went in; the
// text comes from memory in one piece or from a file in pieces of at most
// 300 bytes (each ending at a block end).
TEST(AppendWholeBlocksTest, AFileThatTakesOnlyPartKeepsTheWholeBlocksThatWentIn) {
    struct Case {
        std::int64_t limit;  // bytes the file may hold, 10 of them there before
        std::int64_t blocksKept;
    };
    const Case cases[] = {{10 + kBlock + 100, 1}, {10 + 2 * kBlock, 2}, {10 + 50, 0}, {10, 0}};
    const std::string text = Blocks(4);
    for (const bool fromFile : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fromFile ? "from a file" : "from memory") + ", limit " +
                         std::to_string(c.limit));
            testing::TempDir dir;
            const std::string path = dir / "kaito.txt";
            const std::string source = dir / "blocks.txt";
            const std::string report = dir / "report.txt";
            testing::WriteFile(path, "0123456789");
            testing::WriteFile(source, "ignored\n\n" + text);
            const int result = testing::RunInChild([&] {
                const int fd = OpenForAppending(path);
                const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd < 0 || from < 0 || !testing::LimitFileSize(static_cast<rlim_t>(c.limit))) return 1;
                std::array<char, 300> buffer;
                BlocksInFile inFile(from, 9, 9 + static_cast<off_t>(text.size()), buffer);
                BlocksInMemory inMemory(text);
                const BlockAppend appended =
                    fromFile ? AppendWholeBlocks(fd, inFile) : AppendWholeBlocks(fd, inMemory);
                testing::RaiseFileSizeLimit();
                testing::WriteFile(report, Describe(appended));
                return 0;
            });
            ASSERT_EQ(result, 0);
            const std::int64_t written = c.limit - 10;
            const std::int64_t whole = c.blocksKept * kBlock;
            EXPECT_EQ(testing::ReadFile(report), Described(written, whole, whole, false, false, 10 + whole));
            EXPECT_EQ(testing::ReadFile(path),
                      "0123456789" + text.substr(0, static_cast<std::size_t>(whole)));
        }
    }
}

// A pipe has no length to cut: what went in of a block stays, and is told.
TEST(AppendWholeBlocksTest, APipeThatTakesOnlyPartOfABlockEndsInPartOfIt) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    const int capacity = ::fcntl(ends[1], F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    const std::string text = Blocks(capacity / static_cast<int>(kBlock) + 2);
    BlocksInMemory inMemory(text);
    const BlockAppend appended = AppendWholeBlocks(ends[1], inMemory);
    const std::int64_t whole = capacity / kBlock * kBlock;
    ASSERT_NE(capacity % kBlock, 0) << "a pipe that ends on a whole block shows nothing";
    EXPECT_EQ(Describe(appended), Described(capacity, whole, capacity, false, true, -1));
    ::close(ends[0]);
    ::close(ends[1]);
}

// The pieces of a file's range each end at a block end, the last one at the
// range's end; a block longer than the buffer goes whole, in parts.
TEST(BlocksInFileTest, PiecesEndAtBlockEndsAndTogetherAreTheRange) {
    testing::TempDir dir;
    const std::string path = dir / "blocks.txt";
    const std::string longBlock = std::string(700, 'x') + "\n\n";
    const std::string text = Blocks(3) + longBlock + Blocks(1);
    testing::WriteFile(path, "before\n\n" + text);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::array<char, 300> buffer;
    BlocksInFile inFile(fd, 8, 8 + static_cast<off_t>(text.size()), buffer);
    std::vector<std::size_t> lengths;
    std::string read;
    for (std::string_view piece; !(piece = inFile.Next()).empty();) {
        lengths.push_back(piece.size());
        read += piece;
    }
    EXPECT_TRUE(inFile.reachedEnd());
    EXPECT_EQ(read, text);
    const std::vector<std::size_t> expected = {244, 244, 244, 300, 300, 102, 244};
    EXPECT_EQ(lengths, expected);
    ::close(fd);

    BlocksInFile unreadable(-1, 0, 100, buffer);
    EXPECT_TRUE(unreadable.Next().empty());
    EXPECT_FALSE(unreadable.reachedEnd());
}

// Blocks are counted by their ends, in memory and in a file read in pieces
// (here of 5 bytes, so that some "\n\n" lies across two of them).
TEST(CountBlocksTest, CountsEachBlockEndOnceWhereverItLies) {
    struct Case {
        std::string text;
        std::int64_t blocks;
    };
    const Case cases[] = {
        {"", 0},
        {"\n", 0},
        {"\n\n", 1},
        {"abcd\n\nefg\n\n", 2},
        {"abc\n\n\n", 2},
        {Blocks(3), 3},
        {Blocks(2) + "partial\n", 2},
    };
    testing::TempDir dir;
    const std::string path = dir / "blocks.txt";
    for (const Case& c : cases) {
        EXPECT_EQ(CountBlocks(c.text), c.blocks) << c.text;
        testing::WriteFile(path, "x\n" + c.text);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        std::array<char, 5> buffer;
        EXPECT_EQ(CountBlocks(fd, 2, 2 + static_cast<off_t>(c.text.size()), buffer), c.blocks) << c.text;
        ::close(fd);
    }
}

}  // namespace
}  // namespace vexa
