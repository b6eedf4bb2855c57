// The solution record: its exact bytes, and failures to open or to write it.
#include "record/solution_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "record/record_signals.h"
#include "support/boards.h"
#include "support/child_process.h"
#include "support/open_files.h"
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

// The solved board with its digits renamed, d -> d + n (mod 9): a different
// solution for each n in 0..8.
Board NumberedBoard(int n) {
    Board board = SolvedBoard();
    for (Cell& cell : board.cells) cell.value = (cell.value - 1 + n) % 9 + 1;
    return board;
}

std::string BlockOf(const Board& board) {
    std::string block;
    for (int k = 0; k < kCellCount; ++k) {
        block += ' ';
        block += static_cast<char>('0' + board.cells[k].value);
        block += k % 9 < 8 ? ',' : '\n';
    }
    return block + "\n";
}

// The blocks of NumberedBoard(first) .. NumberedBoard(last - 1).
std::string Blocks(int first, int last) {
    std::string text;
    for (int n = first; n < last; ++n) text += BlockOf(NumberedBoard(n));
    return text;
}

// A fresh folder of its own for each test, so that counting the descriptors
// open in it sees this test's record only.
std::filesystem::path FreshFolder(const std::string& name) {
    const auto folder = testing::ScratchDir() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A search of `blocks` solutions, NumberedBoard(next) on, none of them lost.
void SearchRecording(SolutionRecord& record, int& next, int blocks) {
    const SolutionRecord::SearchScope scope(record);
    for (int n = 0; n < blocks; ++n) EXPECT_TRUE(record.Append(NumberedBoard(next++)));
    EXPECT_EQ(record.EndSearch(), 0);
}

// Each append adds one block after what is there, whether the board's
// values are bare or marked as givens (as the search's boards are), and
// whatever the values: each is printed as "%2d" would print it.
TEST(SolutionRecord, AppendsOneBlockPerSolutionAfterWhatIsThere) {
    const std::string solvedBlock =
        " 5, 3, 4, 6, 7, 8, 9, 1, 2\n 6, 7, 2, 1, 9, 5, 3, 4, 8\n 1, 9, 8, 3, 4, 2, 5, 6, 7\n"
        " 8, 5, 9, 7, 6, 1, 4, 2, 3\n 4, 2, 6, 8, 5, 3, 7, 9, 1\n 7, 1, 3, 9, 2, 4, 8, 5, 6\n"
        " 9, 6, 1, 5, 3, 7, 2, 8, 4\n 2, 8, 7, 4, 1, 9, 6, 3, 5\n 3, 4, 5, 2, 8, 6, 1, 7, 9\n\n";
    Board beyondADigit = SolvedBoard();
    beyondADigit.cells[0].value = 12;
    beyondADigit.cells[1].value = -4;
    struct Case {
        const char* what;
        Board board;
        std::string block;
    };
    const Case cases[] = {
        {"values", SolvedBoard(), solvedBlock},
        {"givens", testing::BoardWithGivens(testing::kSolvedGrid), solvedBlock},
        {"numbers beyond a digit", beyondADigit, "12,-4," + solvedBlock.substr(6)},
    };
    const auto path = testing::ScratchDir() / "record_blocks.txt";
    SolutionRecord record(path.string());
    ASSERT_TRUE(record.Empty());
    std::string expected;
    for (const Case& c : cases) {
        ASSERT_TRUE(record.Append(c.board)) << c.what;
        expected += c.block;
        EXPECT_EQ(ReadAll(path), expected) << c.what;
    }
    ASSERT_TRUE(record.Empty());
    EXPECT_EQ(ReadAll(path), "");
}

TEST(SolutionRecord, CreatesAMissingFileOnAppend) {
    const auto path = testing::ScratchDir() / "record_missing.txt";
    std::filesystem::remove(path);
    ASSERT_TRUE(SolutionRecord(path.string()).Append(SolvedBoard()));
    EXPECT_EQ(ReadAll(path).size(), 9u * 27u + 1u);
}

// A record that cannot be opened, or whose writes fail, reports it instead
// of ignoring it.
TEST(SolutionRecord, FailuresToOpenOrWriteAreReported) {
    const auto folder = testing::ScratchDir() / "record_folder";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* what;
        std::string path;
        bool emptied;  // whether emptying works there
        Board board;
    };
    const Case cases[] = {
        {"a folder, which cannot be opened for writing", folder.string(), false, SolvedBoard()},
        {"a file in a missing folder", "/nonexistent-folder/kaito.txt", false, Board{}},
        {"a full disk, where only the writes fail", "/dev/full", true, SolvedBoard()},
        {"a full disk, a board of givens", "/dev/full", true, testing::BoardWithGivens(testing::kSolvedGrid)},
    };
    for (const Case& c : cases) {
        SolutionRecord record(c.path);
        EXPECT_FALSE(record.Append(c.board)) << c.what << ", before emptying";
        EXPECT_EQ(record.Empty(), c.emptied) << c.what;
        EXPECT_FALSE(record.Append(c.board)) << c.what << ", after emptying";
    }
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
// went in is cut off again, so the record ends on a whole block; the same
// whether each append opens the file or a search holds it open.
TEST(SolutionRecord, ABlockThatDoesNotFitIsCutOffAgain) {
    for (const bool inSearch : {false, true}) {
        SCOPED_TRACE(inSearch ? "in a search" : "outside a search");
        const auto path = testing::ScratchDir() / "record_limited.txt";
        SolutionRecord record(path.string());
        ASSERT_TRUE(record.Empty());
        // Room for two blocks and 100 bytes of a third: each later append
        // writes 100 bytes before it fails.
        const int result = testing::RunInChild([&] {
            if (!testing::LimitFileSize(2 * 244 + 100)) return 100;
            if (inSearch) record.BeginSearch();
            int appended = 0;  // bit n: append n went through
            for (int n = 0; n < 4; ++n) appended |= record.Append(SolvedBoard()) ? 1 << n : 0;
            if (inSearch && record.EndSearch() != 0) return 101;
            return appended | (record.size() == 2 * 244 ? 16 : 0);
        });
        EXPECT_EQ(result, 1 | 2 | 16) << "appends 0 and 1 work, 2 and 3 fail, the length is still two blocks";
        const std::string text = ReadAll(path);
        ASSERT_EQ(text.size(), 2u * 244u);
        EXPECT_EQ(text.substr(0, 244), text.substr(244));
    }
}

// A sink given the record takes its blocks, byte for byte what the file
// would get, in and out of a search; the file is not even opened. A block
// the sink refuses is reported lost.
TEST(SolutionRecord, ASinkTakesTheBlocksInPlaceOfTheFile) {
    struct Sink final : RecordSink {
        std::string taken;
        int refuseFrom = 1000;
        bool Take(std::string_view block) override {
            if (refuseFrom-- <= 0) return false;
            taken += block;
            return true;
        }
    };
    const auto folder = FreshFolder("record_sink");
    const auto path = folder / "kaito.txt";
    SolutionRecord record(path.string());
    Sink sink;
    record.SetSink(&sink);
    ASSERT_TRUE(record.Append(NumberedBoard(0)));
    {
        const SolutionRecord::SearchScope search(record);
        ASSERT_TRUE(record.Append(NumberedBoard(1)));
        ASSERT_TRUE(record.Append(NumberedBoard(2)));
        EXPECT_EQ(record.CheckAtPoll(), 0);
        EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0);
        EXPECT_EQ(record.EndSearch(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(sink.taken, Blocks(0, 3));
    EXPECT_EQ(record.size(), 3 * 244);
    sink.refuseFrom = 0;
    EXPECT_FALSE(record.Append(NumberedBoard(3)));
    EXPECT_EQ(sink.taken, Blocks(0, 3));
    EXPECT_EQ(record.size(), 3 * 244);
    // Without the sink, the file takes the blocks again.
    record.SetSink(nullptr);
    ASSERT_TRUE(record.Append(NumberedBoard(4)));
    EXPECT_EQ(ReadAll(path), Blocks(4, 5));
}

// A search opens the record at its first block and holds it to its end;
// each block is in the file as soon as Append returns.
TEST(SolutionRecordSearch, HoldsTheFileOpenAndEachBlockIsThereAtOnce) {
    const auto folder = FreshFolder("record_held");
    const auto path = folder / "kaito.txt";
    SolutionRecord record(path.string());
    ASSERT_TRUE(record.Empty());
    record.BeginSearch();
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0) << "opened at the first block, not before";
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(record.Append(NumberedBoard(n)));
        EXPECT_EQ(testing::DescriptorsOpenIn(folder), 1) << n;
        EXPECT_EQ(ReadAll(path), Blocks(0, n + 1)) << n;
        EXPECT_EQ(record.CheckAtPoll(), 0) << n;
    }
    EXPECT_EQ(record.EndSearch(), 0);
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0);
    EXPECT_EQ(record.size(), 3 * 244);
    // After the search, each append opens and closes the file again.
    ASSERT_TRUE(record.Append(NumberedBoard(3)));
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0);
    EXPECT_EQ(ReadAll(path), Blocks(0, 4));
    {
        const SolutionRecord::SearchScope search(record);
        ASSERT_TRUE(record.Append(NumberedBoard(4)));
        EXPECT_EQ(testing::DescriptorsOpenIn(folder), 1);
    }
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0) << "the scope closes the file";
    EXPECT_EQ(ReadAll(path), Blocks(0, 5));
}

// Kept open from one search to the next, the file is opened by the first
// block and closed only by CloseKeptFile; each search still writes its
// blocks and checks the path when it ends, so a record deleted between two
// searches gets the next one's blocks at its path all the same.
TEST(SolutionRecordSearch, AFileKeptOpenBetweenSearchesIsOpenedOnce) {
    const auto folder = FreshFolder("record_kept_open");
    const auto path = folder / "kaito.txt";
    SolutionRecord record(path.string());
    record.SetKeptOpenBetweenSearches(true);
    ASSERT_TRUE(record.Empty());
    int next = 0;
    const auto search = [&](int blocks) { SearchRecording(record, next, blocks); };
    search(2);
    EXPECT_EQ(ReadAll(path), Blocks(0, 2));
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 1) << "kept open after the search";
    search(0);
    search(1);
    EXPECT_EQ(ReadAll(path), Blocks(0, 3));
    EXPECT_EQ(record.searchRun(), (RecordRun{2 * 244, 1}));
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 1);

    std::filesystem::remove(path);
    search(2);
    EXPECT_EQ(ReadAll(path), Blocks(3, 5)) << "moved to the file now at the path";
    EXPECT_EQ(record.searchRun(), (RecordRun{0, 2}));
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 1);

    EXPECT_EQ(record.CloseKeptFile(), 0);
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0);
    EXPECT_EQ(record.CloseKeptFile(), 0) << "nothing left to close";
}

// While the file cannot be opened, every block of the search tries again:
// here a folder stands in the way until after the second block.
TEST(SolutionRecordSearch, OpeningIsTriedAgainAtEachBlock) {
    const auto folder = FreshFolder("record_retry");
    const auto path = folder / "kaito.txt";
    std::filesystem::create_directory(path);
    SolutionRecord record(path.string());
    record.BeginSearch();
    EXPECT_FALSE(record.Append(NumberedBoard(0)));
    EXPECT_FALSE(record.Append(NumberedBoard(1)));
    EXPECT_EQ(record.CheckAtPoll(), 0);
    std::filesystem::remove(path);
    EXPECT_TRUE(record.Append(NumberedBoard(2)));
    EXPECT_TRUE(record.Append(NumberedBoard(3)));
    EXPECT_EQ(record.EndSearch(), 0);
    EXPECT_EQ(ReadAll(path), Blocks(2, 4));
    EXPECT_EQ(record.size(), 2 * 244);
}

// The path changes under a held record between two checks (every poll
// checks here): block 0 was found in place, blocks 1 and 2 went into the
// held file only. The check moves them to the file now at the path, or
// counts them as lost; block 3 goes where the path leads then.
struct PathChange {
    const char* what;
    std::function<void(const std::filesystem::path&)> change;
    std::string atPath;  // the file at the path afterwards; empty: not a file
    std::int64_t lostAtCheck;
    bool lastAppended;
    std::string movedAway;  // the file renamed away, if any
};

void PrintTo(const PathChange& change, std::ostream* out) { *out << change.what; }

class SolutionRecordPathChange : public ::testing::TestWithParam<PathChange> {};

TEST_P(SolutionRecordPathChange, BlocksWrittenSinceTheLastCheckAreMovedOrCounted) {
    const PathChange& c = GetParam();
    const auto folder = FreshFolder("record_path_change");
    const auto path = folder / "kaito.txt";
    SolutionRecord record(path.string());
    record.SetPollsPerCheck(1);
    ASSERT_TRUE(record.Empty());
    record.BeginSearch();
    ASSERT_TRUE(record.Append(NumberedBoard(0)));
    ASSERT_EQ(record.CheckAtPoll(), 0);
    c.change(path);
    EXPECT_TRUE(record.Append(NumberedBoard(1)));  // into the held file
    EXPECT_TRUE(record.Append(NumberedBoard(2)));
    EXPECT_EQ(record.CheckAtPoll(), c.lostAtCheck);
    EXPECT_EQ(record.Append(NumberedBoard(3)), c.lastAppended);
    EXPECT_EQ(record.EndSearch(), 0);
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0);
    if (c.atPath.empty()) {
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_EQ(record.size(), 244) << "as long as when last found at the path";
    } else {
        EXPECT_EQ(ReadAll(path), c.atPath);
        EXPECT_EQ(record.size(), static_cast<std::int64_t>(c.atPath.size()));
    }
    if (!c.movedAway.empty()) {
        EXPECT_EQ(ReadAll(folder / "moved.txt"), c.movedAway);
    }
}

const PathChange kPathChanges[] = {
    {"Deleted", [](const std::filesystem::path& path) { std::filesystem::remove(path); }, Blocks(1, 4), 0,
     true, ""},
    {"Renamed",
     [](const std::filesystem::path& path) {
         std::filesystem::rename(path, path.parent_path() / "moved.txt");
     },
     Blocks(1, 4), 0, true, Blocks(0, 3)},
    {"ReplacedByAnotherFile",  // as an editor saves: a new file renamed over the old
     [](const std::filesystem::path& path) {
         std::ofstream(path.parent_path() / "new.txt", std::ios::binary) << "kept\n";
         std::filesystem::rename(path.parent_path() / "new.txt", path);
     },
     "kept\n" + Blocks(1, 4), 0, true, ""},
    {"ReplacedByAFolder",
     [](const std::filesystem::path& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     },
     "", 2, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Changes, SolutionRecordPathChange, ::testing::ValuesIn(kPathChanges),
                         [](const ::testing::TestParamInfo<PathChange>& info) { return info.param.what; });

// The disk fills while the blocks are moved: the file at the path keeps the
// whole blocks that went in, and the rest are lost.
TEST(SolutionRecordSearch, ADiskThatFillsWhileBlocksAreMovedKeepsWholeBlocks) {
    const auto folder = FreshFolder("record_move_limited");
    const auto path = folder / "kaito.txt";
    SolutionRecord record(path.string());
    record.SetPollsPerCheck(1);
    ASSERT_TRUE(record.Empty());
    const int result = testing::RunInChild([&] {
        record.BeginSearch();
        if (!record.Append(NumberedBoard(0)) || record.CheckAtPoll() != 0) return 100;
        std::filesystem::remove(path);
        for (int n = 1; n < 4; ++n) {
            if (!record.Append(NumberedBoard(n))) return 101;
        }
        // The held file has four blocks; the new one takes one and 100 bytes.
        if (!testing::LimitFileSize(244 + 100)) return 102;
        const std::int64_t lost = record.CheckAtPoll();
        const std::int64_t size = record.size();
        const std::int64_t lostAtEnd = record.EndSearch();
        return static_cast<int>(lost) | (size == 244 ? 16 : 0) | (lostAtEnd == 0 ? 32 : 0);
    });
    EXPECT_EQ(result, 2 | 16 | 32) << "2 lost, one block long, nothing more lost at the end";
    EXPECT_EQ(ReadAll(path), Blocks(1, 2));
}

// --- a record that is no plain file ---------------------------------------

// The record is never opened for reading: a FIFO opened so would have the
// program for its own reader.
TEST(SolutionRecordSearch, TheRecordIsOpenedForWritingOnly) {
    const auto folder = FreshFolder("record_write_only");
    SolutionRecord record((folder / "kaito.txt").string());
    ASSERT_TRUE(record.Empty());
    const SolutionRecord::SearchScope search(record);
    ASSERT_TRUE(record.Append(NumberedBoard(0)));
    EXPECT_EQ(testing::AccessModesOpenIn(folder), std::vector<int>{O_WRONLY});
}

// A FIFO that nobody reads cannot be opened, as a folder cannot: emptying
// and appending fail at once instead of waiting for a reader that may never
// come. Run in a child whose alarm ends a wait.
TEST(SolutionRecordFifo, AFifoNobodyReadsIsRefusedAtOnce) {
    const auto folder = FreshFolder("record_fifo_unread");
    const auto path = folder / "kaito.txt";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int result = testing::RunInChild([&] {
        ::alarm(60);
        SolutionRecord record(path.string());
        int failed = record.Empty() ? 0 : 1;
        failed |= record.Append(NumberedBoard(0)) ? 0 : 2;
        record.BeginSearch();
        failed |= record.Append(NumberedBoard(1)) ? 0 : 4;
        return record.EndSearch() == 0 ? failed : 100;
    });
    EXPECT_EQ(result, 1 | 2 | 4);
}

// A FIFO that a process reads takes every block, in and out of searches,
// and its reader sees the end of its input only when the record is done
// with, not at the end of each search.
TEST(SolutionRecordFifo, ItsReaderGetsEveryBlockAndTheEndOnlyWithTheRecord) {
    const auto folder = FreshFolder("record_fifo_read");
    const auto path = folder / "kaito.txt";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string received;
    char buffer[4096];
    const auto readWhatIsThere = [&] {
        ssize_t got = 0;
        while ((got = ::read(reader, buffer, sizeof buffer)) > 0)
            received.append(buffer, static_cast<std::size_t>(got));
        return got;  // 0 at the end of the input, -1 (EAGAIN) while a writer is left
    };
    {
        SolutionRecord record(path.string());
        ASSERT_TRUE(record.Empty());
        {
            const SolutionRecord::SearchScope search(record);
            ASSERT_TRUE(record.Append(NumberedBoard(0)));
            ASSERT_TRUE(record.Append(NumberedBoard(1)));
            EXPECT_EQ(record.CheckAtPoll(), 0);
        }
        ASSERT_TRUE(record.Append(NumberedBoard(2)));
        {
            const SolutionRecord::SearchScope search(record);
            ASSERT_TRUE(record.Append(NumberedBoard(3)));
        }
        EXPECT_EQ(readWhatIsThere(), -1) << "the input ended with a search";
        EXPECT_EQ(errno, EAGAIN);
        EXPECT_EQ(received, Blocks(0, 4));
        EXPECT_EQ(record.size(), 4 * 244);
    }
    EXPECT_EQ(readWhatIsThere(), 0) << "the input goes on after the record is done with";
    EXPECT_EQ(received, Blocks(0, 4));
    ::close(reader);
}

// The reader goes away in the middle of a search: each later block fails
// at once and is reported lost, as on a full disk; the search neither
// waits nor ends the program (SIGPIPE ignored here, as the dialog ignores
// it). Run in a child whose alarm ends a wait.
TEST(SolutionRecordFifo, AReaderThatGoesAwayFailsEachLaterBlock) {
    const auto folder = FreshFolder("record_fifo_gone");
    const auto path = folder / "kaito.txt";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int result = testing::RunInChild([&] {
        ::alarm(60);
        std::signal(SIGPIPE, SIG_IGN);
        const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        SolutionRecord record(path.string());
        if (reader < 0 || !record.Empty()) return 100;
        record.BeginSearch();
        if (!record.Append(NumberedBoard(0))) return 101;
        ::close(reader);
        // More blocks than the pipe could hold, were they not refused.
        int appended = 0;
        for (int n = 0; n < 1000; ++n) appended += record.Append(NumberedBoard(n % 9)) ? 1 : 0;
        if (record.EndSearch() != 0) return 102;
        return appended + (record.Append(NumberedBoard(0)) ? 10 : 0);
    });
    EXPECT_EQ(result, 0) << "blocks taken after the reader went away";
}

// A buffered record keeps a search's blocks until they have waited the
// buffer's time (from the first poll that finds them), until the next would
// not fit, or until the search ends; the file holds whole blocks, in order,
// all the while, and the record's size counts the blocks on their way.
TEST(SolutionRecordBuffer, BlocksWaitForTheirTimeTheirRoomOrTheEnd) {
    using namespace std::chrono_literals;
    const auto folder = FreshFolder("record_buffer");
    const auto path = folder / "kaito.txt";
    SolutionRecord record(path.string());
    record.SetBuffered(true);
    ASSERT_TRUE(record.Empty());
    const auto start = std::chrono::steady_clock::time_point{} + 1h;
    record.BeginSearch();
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(record.Append(NumberedBoard(n)));
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 1) << "opened at the first block";
    EXPECT_EQ(ReadAll(path), "");
    EXPECT_EQ(record.size(), 3 * 244);
    EXPECT_EQ(record.CheckAtPoll(start), 0);
    EXPECT_EQ(record.CheckAtPoll(start + SolutionRecord::kBufferTime - 1ns), 0);
    EXPECT_EQ(ReadAll(path), "") << "written before their time";
    EXPECT_EQ(record.CheckAtPoll(start + SolutionRecord::kBufferTime), 0);
    EXPECT_EQ(ReadAll(path), Blocks(0, 3));

    // No poll now: the blocks go in when the buffer is full.
    int taken = 3;
    while (ReadAll(path).size() == 3 * 244u && taken < 1000)
        ASSERT_TRUE(record.Append(NumberedBoard(taken++)));
    const int sentWithTheBuffer = taken - 1 - 3;  // the last one taken waits in the buffer
    EXPECT_EQ(ReadAll(path), Blocks(0, taken - 1));
    EXPECT_LE(sentWithTheBuffer * 244, static_cast<int>(SolutionRecord::kBufferBytes));
    EXPECT_GT(sentWithTheBuffer * 244, static_cast<int>(SolutionRecord::kBufferBytes) / 2);
    EXPECT_EQ(record.size(), taken * 244);

    EXPECT_EQ(record.EndSearch(), 0);
    EXPECT_EQ(ReadAll(path), Blocks(0, taken));
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0);
    EXPECT_EQ(record.searchRun(), (RecordRun{0, taken}));
}

// Deferred ends: the blocks of search after search wait in the buffer until
// the program writes them, then go in whole and in order; the record can be
// cut back to a mark taken between two such writes, but not once another
// file stands at the path. Closing the record writes what still waits.
TEST(SolutionRecordBuffer, DeferredEndsWaitForTheWriteAndCanBeCutBack) {
    const auto folder = FreshFolder("record_deferred");
    const auto path = folder / "kaito.txt";
    SolutionRecord record(path.string());
    record.SetBuffered(true);
    record.SetKeptOpenBetweenSearches(true);
    record.SetSearchEndsDeferred(true);
    ASSERT_TRUE(record.Empty());
    ASSERT_TRUE(record.HoldOpen());
    int next = 0;
    const auto search = [&](int blocks) { SearchRecording(record, next, blocks); };
    EXPECT_EQ(record.MarkEnd().size, 0);
    search(2);
    search(0);
    search(1);
    EXPECT_EQ(ReadAll(path), "") << "written by a search's end";
    EXPECT_EQ(record.size(), 3 * 244);
    EXPECT_FALSE(record.MarkEnd().regularFile) << "blocks still waiting";
    EXPECT_EQ(record.WriteDeferred(), 0);
    EXPECT_EQ(ReadAll(path), Blocks(0, 3));

    const RecordEnd mark = record.MarkEnd();
    ASSERT_TRUE(mark.regularFile);
    EXPECT_EQ(mark.size, 3 * 244);
    search(2);
    EXPECT_EQ(record.WriteDeferred(), 0);
    EXPECT_EQ(ReadAll(path), Blocks(0, 5));
    ASSERT_TRUE(record.CutBackTo(mark));
    EXPECT_EQ(ReadAll(path), Blocks(0, 3));
    EXPECT_EQ(record.size(), 3 * 244);
    search(1);
    EXPECT_EQ(record.WriteDeferred(), 0);
    EXPECT_EQ(ReadAll(path), Blocks(0, 3) + Blocks(5, 6)) << "appended after the cut";

    // Deleted between two writes: the next write's check moves its blocks
    // to the new file, which the mark of the old one cannot cut.
    const RecordEnd old = record.MarkEnd();
    std::filesystem::remove(path);
    search(1);
    EXPECT_EQ(record.WriteDeferred(), 0);
    EXPECT_EQ(ReadAll(path), Blocks(6, 7));
    EXPECT_FALSE(record.CutBackTo(old));
    EXPECT_EQ(ReadAll(path), Blocks(6, 7));

    search(1);
    EXPECT_EQ(record.CloseKeptFile(), 0);
    EXPECT_EQ(ReadAll(path), Blocks(6, 8)) << "written when closed";
    EXPECT_EQ(testing::DescriptorsOpenIn(folder), 0);

    // A device is written at each search's end as before, and gives no mark.
    SolutionRecord device("/dev/null");
    device.SetBuffered(true);
    device.SetKeptOpenBetweenSearches(true);
    device.SetSearchEndsDeferred(true);
    ASSERT_TRUE(device.HoldOpen());
    EXPECT_FALSE(device.MarkEnd().regularFile);
}

// A write of the buffer that the disk takes only in part: the whole blocks
// stay, the part of a block is cut off, and the blocks that did not go in
// are counted lost at the poll that wrote them (or, when a block that would
// not fit made the write, at the next poll), no longer in the search's run.
TEST(SolutionRecordBuffer, BlocksAWriteCouldNotTakeAreCountedAtThePoll) {
    const auto path = testing::ScratchDir() / "record_buffer_limited.txt";
    SolutionRecord record(path.string());
    record.SetBuffered(true);
    record.SetBufferTime(std::chrono::nanoseconds{0});
    ASSERT_TRUE(record.Empty());
    // Room for two blocks and 100 bytes of a third.
    const int result = testing::RunInChild([&] {
        if (!testing::LimitFileSize(2 * 244 + 100)) return 100;
        record.BeginSearch();
        for (int n = 0; n < 4; ++n) {
            if (!record.Append(NumberedBoard(n))) return 101;
        }
        if (record.CheckAtPoll() != 2) return 102;
        if (record.size() != 2 * 244 || record.searchRun() != RecordRun{0, 2}) return 103;
        // A buffer's worth more: the write made for want of room fails whole.
        std::int64_t taken = 0;
        while (taken * 244 < static_cast<std::int64_t>(SolutionRecord::kBufferBytes)) {
            if (!record.Append(NumberedBoard(0))) return 104;
            ++taken;
        }
        if (record.CheckAtPoll() != taken) return 105;
        if (record.EndSearch() != 0) return 106;
        return record.size() == 2 * 244 ? 0 : 107;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadAll(path), Blocks(0, 2));
}

// A signal that ends the program (here SIGTERM, with the handler installed)
// writes the blocks waiting in the buffer first, and still ends it by that
// signal; a signal the program started with ignored stays ignored.
TEST(SolutionRecordBuffer, ASignalThatEndsTheProgramWritesTheBufferFirst) {
    struct Case {
        const char* what;
        bool ignoredAtStart;
    };
    for (const Case& c : {Case{"SIGTERM at its default action", false}, Case{"SIGTERM ignored", true}}) {
        SCOPED_TRACE(c.what);
        const auto folder = FreshFolder("record_buffer_signal");
        const auto path = folder / "kaito.txt";
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGTERM, c.ignoredAtStart ? SIG_IGN : SIG_DFL);
            SolutionRecord record(path.string());
            record.SetBuffered(true);
            if (!record.Empty()) ::_exit(100);
            WriteRecordBeforeEndingOn({SIGTERM});
            record.BeginSearch();
            for (int n = 0; n < 3; ++n) record.Append(NumberedBoard(n));
            std::raise(SIGTERM);
            // Only with the signal ignored: the search goes on.
            record.Append(NumberedBoard(3));
            record.EndSearch();
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.ignoredAtStart) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(ReadAll(path), Blocks(0, 4));
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
            EXPECT_EQ(WTERMSIG(status), SIGTERM);
            EXPECT_EQ(ReadAll(path), Blocks(0, 3));
        }
    }
}

}  // namespace
}  // namespace vexa
