// A batch's solution blocks kept for the run's record: whatever their
// number, they reach the record whole and in the order taken, and what
// cannot be kept or appended is refused or counted.
#include "cli/batch_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace vexa::cli {
namespace {

// A block as a record holds it: nine row lines and an empty line, 244 bytes;
// block n differs from every other in its first row.
std::string Block(int n) {
    char first[28];
    std::snprintf(first, sizeof first, "%26d\n", n);
    std::string block = first;
    for (int row = 1; row < 9; ++row) block += " 1, 2, 3, 4, 5, 6, 7, 8, 9\n";
    return block + "\n";
}

std::string Blocks(int first, int last) {
    std::string text;
    for (int n = first; n < last; ++n) text += Block(n);
    return text;
}

BatchRecord MakeRecord() {
    std::optional<ScratchFile> spill = ScratchFile::Create();
    EXPECT_TRUE(spill.has_value());
    return BatchRecord(std::move(*spill));
}

constexpr int kBlocksInBuffer = static_cast<int>(BatchRecord::kBufferBytes / 244);

// Batches of no block, of one, of as many as the buffer holds, of one more,
// and of several buffers' worth, one after another into one record.
TEST(BatchRecord, EachBatchReachesTheRecordWholeAndInOrder) {
    testing::TempDir dir;
    const std::string path = dir / "kaito.txt";
    BatchRecord record = MakeRecord();
    std::string expected;
    int next = 0;
    for (const int count : {0, 1, kBlocksInBuffer, kBlocksInBuffer + 1, 3 * kBlocksInBuffer + 5, 2}) {
        SCOPED_TRACE(count);
        for (int n = next; n < next + count; ++n) ASSERT_TRUE(record.Take(Block(n)));
        EXPECT_EQ(record.AppendTo(path).lost, 0);
        expected += Blocks(next, next + count);
        next += count;
        EXPECT_EQ(testing::ReadFile(path), expected);
    }
}

// A record that cannot be opened takes nothing: every block of the batch is
// counted, and the next batch starts empty.
TEST(BatchRecord, BlocksThatCannotBeAppendedAreCounted) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    BatchRecord record = MakeRecord();
    for (const int count : {3, kBlocksInBuffer + 10}) {
        for (int n = 0; n < count; ++n) ASSERT_TRUE(record.Take(Block(n)));
        EXPECT_EQ(record.AppendTo(dir / "folder").lost, count);
    }
    ASSERT_TRUE(record.Take(Block(7)));
    EXPECT_EQ(record.AppendTo(dir / "kaito.txt").lost, 0);
    EXPECT_EQ(testing::ReadFile(dir / "kaito.txt"), Block(7));
}

// When the buffer is full and the scratch file cannot take it (the disk is
// full), the block at hand is refused and the blocks before it are kept.
TEST(BatchRecord, ABlockThatCannotBeKeptIsRefusedAndTheOthersStay) {
    testing::TempDir dir;
    const std::string path = dir / "kaito.txt";
    const int result = testing::RunInChild([&] {
        BatchRecord record = MakeRecord();
        for (int n = 0; n < kBlocksInBuffer; ++n) {
            if (!record.Take(Block(n))) return 10;
        }
        if (!testing::LimitFileSize(1000)) return 11;
        if (record.Take(Block(kBlocksInBuffer))) return 12;
        testing::RaiseFileSizeLimit();
        if (!record.Take(Block(kBlocksInBuffer + 1))) return 13;
        return record.AppendTo(path).lost == 0 ? 0 : 14;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(testing::ReadFile(path), Blocks(0, kBlocksInBuffer) + Block(kBlocksInBuffer + 1));
}

}  // namespace
}  // namespace vexa::cli
