// A batch's solution blocks kept for the run's record: whatever their
// number, they reach the record whole and in the order taken, and what
// cannot be kept or appended is refused or counted.
#include "cli/batch_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/child_process.h"
#include "support/model_disk.h"
#include "support/open_files.h"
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

// Appended batch after batch, a regular record is opened once and held
// while the path leads to it; once it leads to another file (deleted and
// made again, as an editor saving it would), the next batch goes there and
// the old file is let go. A record that is no regular file is not held.
TEST(HeldRecord, ARegularRecordIsOpenedOnceAndFollowedToANewFile) {
    testing::TempDir dir;
    const std::string path = dir / "kaito.txt";
    testing::WriteFile(path, "");
    HeldRecord held(path);
    BatchRecord record = MakeRecord();
    const auto batch = [&](int first, int last) {
        EXPECT_EQ(held.FindEnd().size, static_cast<std::int64_t>(testing::ReadFile(path).size()));
        for (int n = first; n < last; ++n) EXPECT_TRUE(record.Take(Block(n)));
        EXPECT_EQ(record.AppendTo(held).lost, 0);
    };
    batch(0, 2);
    batch(2, 3);
    EXPECT_EQ(testing::ReadFile(path), Blocks(0, 3));
    EXPECT_EQ(testing::DescriptorsOpenIn(dir.path()), 1) << "held between batches";

    std::filesystem::remove(path);
    testing::WriteFile(path, Block(9));
    batch(3, 5);
    EXPECT_EQ(testing::ReadFile(path), Block(9) + Blocks(3, 5));
    EXPECT_EQ(testing::DescriptorsOpenIn(dir.path()), 1) << "the old file let go";
    EXPECT_EQ(held.Close(), 0);
    EXPECT_EQ(testing::DescriptorsOpenIn(dir.path()), 0);

    // A FIFO with a reader: written to, never held.
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    HeldRecord piped(fifo);
    EXPECT_FALSE(piped.FindEnd().regularFile);
    ASSERT_TRUE(record.Take(Block(1)));
    EXPECT_EQ(record.AppendTo(piped).lost, 0);
    EXPECT_EQ(testing::DescriptorsOpenIn(dir.path()), 1) << "only the reader";
    char got[244];
    EXPECT_EQ(::read(reader, got, sizeof got), 244);
    EXPECT_EQ(std::string(got, sizeof got), Block(1));
    ::close(reader);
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

// Each block a batch takes counts against the room on the record's disk at
// once, whichever batch takes it and whether or not it went on to the
// scratch file, so that the batches together stop where the record would
// fill up; each batch, when its turn comes, is measured against the record
// alone, as one job would find it.
TEST(BatchRecord, BlocksHeldByEveryBatchCountAgainstTheRecordsDisk) {
    testing::TempDir dir;
    const std::string path = dir / "kaito.txt";
    testing::WriteFile(path, "");
    constexpr std::int64_t kBlock = 244;
    const std::int64_t room =
        kBlocksInBuffer + 5;  // the buffer of the first batch spills into its scratch file
    testing::ModelDisk disk((std::int64_t{1} << 30) + room * kBlock, std::int64_t{100} << 30);
    BatchDiskRoom diskRoom(path, true, disk);
    BatchRecord first = MakeRecord(), second = MakeRecord();
    first.SetDiskRoom(&diskRoom);
    second.SetDiskRoom(&diskRoom);
    for (int n = 0; n < kBlocksInBuffer + 2; ++n) {
        ASSERT_TRUE(first.MayTake(kBlock)) << n;
        ASSERT_TRUE(first.Take(Block(n)));
    }
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(second.MayTake(kBlock)) << n;
        ASSERT_TRUE(second.Take(Block(100 + n)));
    }
    EXPECT_FALSE(second.MayTake(kBlock));
    EXPECT_FALSE(first.MayTake(kBlock));

    // The first batch goes to the record: its blocks are counted there now,
    // no longer as held, and the room left is the same.
    EXPECT_TRUE(diskRoom.Fits(first.bytes()));
    const std::int64_t firstBytes = first.bytes();
    EXPECT_EQ(first.AppendTo(path).lost, 0);
    diskRoom.Appended(firstBytes);
    EXPECT_FALSE(first.MayTake(kBlock));
    // The second fits exactly; one block more would not have.
    EXPECT_FALSE(diskRoom.Fits(second.bytes() + kBlock));
    EXPECT_TRUE(diskRoom.Fits(second.bytes()));
    EXPECT_EQ(testing::ReadFile(path).size(), static_cast<std::size_t>(firstBytes));
    for (const std::string& measured : disk.measured) EXPECT_EQ(measured, path);
}

// A record that is no regular file is not checked: a disk with no room
// stops no batch.
TEST(BatchRecord, NoRoomIsCheckedForARecordThatIsNoRegularFile) {
    testing::FixedDisk full;
    full.space = {0, std::int64_t{100} << 30};
    BatchDiskRoom diskRoom("/dev/null", false, full);
    BatchRecord record = MakeRecord();
    record.SetDiskRoom(&diskRoom);
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(record.MayTake(244));
        ASSERT_TRUE(record.Take(Block(n)));
    }
    EXPECT_TRUE(diskRoom.Fits(record.bytes()));
    EXPECT_EQ(full.measures, 0);
}

}  // namespace
}  // namespace vexa::cli
