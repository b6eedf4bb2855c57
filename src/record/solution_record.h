#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/board.h"
#include "record/disk_room.h"
#include "record/record_end.h"

namespace vexa {

inline constexpr const char* kDefaultRecordPath = "kaito.txt";
// The length of a solution's block: nine lines of 27 bytes, and an empty one.
inline constexpr std::int64_t kSolutionBlockBytes = 9 * 27 + 1;

// A run of whole blocks in the record file: the offset of the first and how
// many follow it. Offset -1: no such run is known.
struct RecordRun {
    std::int64_t offset = -1;
    std::int64_t blocks = 0;
    friend bool operator==(const RecordRun&, const RecordRun&) = default;
};

// Takes a record's blocks in place of its file: vexa-cli's batch workers keep
// each batch's blocks until the batch's turn to be appended comes.
class RecordSink {
   public:
    virtual ~RecordSink() = default;
    // Takes one whole block; false if it cannot, and then takes none of it.
    virtual bool Take(std::string_view block) = 0;
    // Asked before each solution of a search, as SolutionRecord::RoomForBlock
    // is: whether a block of `length` bytes may be taken without leaving too
    // little room on the disk the record is on.
    virtual bool MayTake(std::int64_t /*length*/) { return true; }
};

// The solution record: a plain text file collecting every solution found
// during one run, one block per solution in the order found. A block is the
// nine grid rows, each "%2d,%2d,%2d,%2d,%2d,%2d,%2d,%2d,%2d\n", then "\n".
//
// Outside a search each Append opens the file, writes the block and closes
// it. A search holds the file open from its first recorded solution to its
// end instead, and writes each block with one call, so that each solution
// is still in the file as soon as it is found, at the cost of a single
// system call; or, once SetBuffered(true), collects the blocks in a buffer
// and writes them together (see SetBuffered). The search calls, in this
// order:
//   BeginSearch()      before its first solution (or a SearchScope does);
//   RoomForBlock()     at each solution, before it: false when the search is
//                      to stop, for lack of room on the disk;
//   Append(board)      at each solution: false when the solution is lost;
//   CheckAtPoll(now)   at each poll of the view, every few thousand steps
//                      and at each solution: the number of solutions found
//                      lost by a check of the path or by a write of the
//                      buffer (usually 0);
//   EndSearch()        when it ends, however it ends: the number of
//                      solutions found lost by the last write and check. It
//                      writes what the buffer holds and closes the file.
class SolutionRecord {
   public:
    explicit SolutionRecord(std::string path = kDefaultRecordPath) : m_path(std::move(path)) {}
    ~SolutionRecord();
    SolutionRecord(const SolutionRecord&) = delete;
    SolutionRecord& operator=(const SolutionRecord&) = delete;

    // Creates the file or cuts it to length 0. False if it cannot be opened.
    // A FIFO is kept open for writing from here to the record's end: each
    // later append opens and closes it again, and without a writer left
    // between two of them its reader would see its input end.
    bool Empty();
    // Appends the block of the grid's current values, opening the file
    // (created with mode 0666 less the umask if missing) if it is not held
    // open; while opening fails, each later Append tries again. False if the
    // file cannot be opened or the block cannot be written completely (a
    // full disk, a device error, a pipe whose reader went away); a block
    // written in part is cut off again, so the file holds whole blocks only.
    //
    // The record is opened for writing only and never waits to be opened
    // (see OpenWithoutWaiting): a regular file, a character device, or a
    // pipe or FIFO that a process reads. A FIFO that nobody reads cannot be
    // opened, like a folder.
    bool Append(const Board& board);

    // A file held open keeps taking blocks when the path is deleted, renamed
    // or replaced; they would be lost without a word. So the search checks
    // that the path still leads to the held file (device and inode): when it
    // does not, the blocks written since the last good check are moved from
    // the held file into the file now opened at the path, and those that do
    // not get there (the path is a folder, the disk is full, the held file
    // cannot be read back) are counted as lost. A pipe or a device is not
    // checked: what was written to it has gone to its reader, wherever the
    // path leads now, and none of it could be taken back. A check (stat of
    // the path, fstat of the file) costs about what opening the file did:
    // checking at every solution made a search of many solutions as slow as
    // opening the file for each block was. So it is made at every
    // kPollsPerCheck-th poll that has blocks to check, and when the search
    // ends; with a solution at every poll that is one check per 64 writes,
    // which does not show in the search's time.
    static constexpr int kPollsPerCheck = 64;
    void SetPollsPerCheck(int polls) { m_pollsPerCheck = polls; }

    // A search must not fill the disk the record is on: before each
    // solution it asks whether its block would still leave the reserve free
    // on the record's file system (DiskRoom: 1 GiB, or a tenth of a smaller
    // one), and stops when it would not. This opens the record if the
    // search does not hold it yet. Only a regular file is checked: what goes
    // to a pipe or a device takes no room. With a sink, the sink answers.
    bool RoomForBlock();
    // Where the free space comes from; statvfs unless a test says otherwise.
    void SetDiskSpaceMeasure(DiskSpaceMeasure& measure) { m_room.SetMeasure(measure); }

    // A write per solution costs as much as finding a solution of a puzzle
    // with many: so a search may keep its blocks in a buffer of
    // kBufferBytes and write them in one call when the next block would not
    // fit, at the first poll after they have waited kBufferTime, and when
    // the search ends (a stop too). A block that cannot be written is then
    // counted lost at that write rather than at its solution. The record's
    // size counts the blocks in the buffer: they are on their way, and a
    // signal that ends the program writes them first (WriteBufferOnSignal).
    // The buffer is allocated once, here; off by default.
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;
    static constexpr std::chrono::milliseconds kBufferTime{50};
    void SetBuffered(bool on);
    // How long blocks may wait (kBufferTime unless a test says otherwise; 0:
    // written at the poll after their solution).
    void SetBufferTime(std::chrono::nanoseconds time) { m_bufferTime = time; }

    // A program that runs search after search into the record (vexa-cli)
    // may keep the file open from one search to the next, and to its end,
    // rather than open and close it for each: three system calls a search
    // where there were nine. Each search still writes its blocks and checks
    // the path when it ends. CloseKeptFile closes it between searches (the
    // record's end does too) and returns the blocks lost if the close fails
    // (a file system that reports failed writes only then): all those that
    // went into the file since it was opened.
    void SetKeptOpenBetweenSearches(bool on) { m_keptOpen = on; }
    // Writes what the buffer still holds, then closes the file kept open.
    std::int64_t CloseKeptFile();

    // Deferred ends, for vexa-cli's run of one job: with the file kept open
    // and buffered, a search that ends leaves its blocks in the buffer and
    // the path unchecked, so that the next search's blocks join them; a
    // search of one solution then costs no system call. The buffer is still
    // written when full, at a poll once its blocks have waited kBufferTime,
    // and by a signal that ends the program. A write that fails or a check
    // that finds the path replaced during a later search is counted by that
    // search: so the program marks the record's end (MarkEnd) before a batch of
    // searches, ends the batch with WriteDeferred, and when the batch lost
    // anything cuts the record back to the mark (CutBackTo) and goes through
    // the batch again with deferred ends off. Only a regular file held open
    // defers: a pipe or a device cannot be cut back.
    void SetSearchEndsDeferred(bool on) { m_endsDeferred = on; }
    // Opens the path for appending and holds the file, unless it is held
    // already; false when it cannot be opened.
    bool HoldOpen() { return m_fd >= 0 || OpenAndHold(); }
    // Writes the blocks the buffer holds and checks the path, as the end of
    // a search would; returns the blocks lost.
    std::int64_t WriteDeferred();

    // Where the record ends, to cut it back to: the regular file held open,
    // with nothing buffered and its path checked since its last write; no
    // regular file (RecordEnd's default) otherwise.
    RecordEnd MarkEnd() const;
    // Cuts the held file back to `end` (CutRecordBackTo), which the path
    // must still lead to; false, with the record as it is, when it cannot
    // (the path now leads to another file, `end` is no regular file's, or
    // the cut fails).
    bool CutBackTo(const RecordEnd& end);

    void BeginSearch();
    // `now`: the time of the poll, from which the blocks in the buffer are
    // timed.
    std::int64_t CheckAtPoll(std::chrono::steady_clock::time_point now);
    std::int64_t CheckAtPoll() { return CheckAtPoll(std::chrono::steady_clock::now()); }
    std::int64_t EndSearch();

    // For a signal handler about to end the program: writes the whole
    // blocks waiting in the buffer of the record that has some, with
    // nothing but async-signal-safe calls. True when the handler may end
    // the program now; false when the thread of that record is writing
    // them itself just then: it ends the program by `signal` as soon as it
    // has (the signal's own action being restored first), and the handler
    // must return.
    static bool WriteBufferOnSignal(int signal);

    // Begins a search on construction and ends it on destruction, so that the
    // file is closed however the search returns. The search still calls
    // EndSearch on its way out, for the solutions the last check may lose.
    class SearchScope {
       public:
        explicit SearchScope(SolutionRecord& record) : m_record(record) { m_record.BeginSearch(); }
        ~SearchScope() { m_record.EndSearch(); }
        SearchScope(const SearchScope&) = delete;
        SearchScope& operator=(const SearchScope&) = delete;

       private:
        SolutionRecord& m_record;
    };

    // From now on Append gives each block to `sink` in place of the file,
    // which is then not opened at all (a search holds nothing, and its
    // checks find nothing to check); null gives the blocks to the file again.
    void SetSink(RecordSink* sink) { m_sink = sink; }

    // The blocks the latest search (begun by BeginSearch) put in the file at
    // the path, as one run in the order written. When the path was replaced
    // during the search, the run is the blocks moved to the new file; with a
    // sink, or before any block, no run is known.
    RecordRun searchRun() const { return m_searchRun; }
    // The regular file holding that run (its device and inode), to read the
    // solutions back from; false when no run is known or it went to a pipe
    // or a device, which keep nothing to read.
    bool searchFile(std::uint64_t& device, std::uint64_t& inode) const {
        if (m_searchRun.offset < 0 || !m_heldIsRegular) return false;
        device = m_device;
        inode = m_inode;
        return true;
    }

    const std::string& path() const { return m_path; }
    // The file's length in bytes as this record last left it, kept without
    // asking the file system; -1 until the record was emptied or appended to.
    std::int64_t size() const { return m_size; }

   private:
    // Puts the block of the board in the buffer; false when the solution is
    // lost (the file cannot be opened).
    bool Buffer(const Board& board);
    // Writes what the buffer holds to the held file; returns the blocks
    // that did not go in.
    std::int64_t WriteBuffer();
    int OpenForAppending() const;
    // Counts a block of `length` bytes just appended by a search into its run.
    void NoteSearchBlock(std::int64_t length);
    // Holds `fd`, just opened at the path, for the rest of the search.
    bool Hold(int fd);
    // Opens the path for appending and holds the file; false, with nothing
    // held, when it cannot.
    bool OpenAndHold();
    // Compares the path with the held file and moves the unchecked blocks
    // when they differ; returns the number of blocks lost.
    std::int64_t CheckPath();

    std::string m_path;
    std::int64_t m_size = -1;
    RecordSink* m_sink = nullptr;
    int m_fifoKept = -1;  // a FIFO's writing end, kept open by Empty

    bool m_searching = false;
    // The file held open during a search, or -1; read by a signal handler.
    std::atomic<int> m_fd{-1};
    bool m_heldIsRegular = false;  // else a pipe or a device: never checked
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_checkedLength = 0;    // the held file's length when last found at the path
    std::int64_t m_uncheckedBlocks = 0;  // blocks written since then
    std::int64_t m_heldBlocks = 0;       // blocks in the held file since it was opened
    bool m_keptOpen = false;             // the held file stays open from one search to the next
    bool m_endsDeferred = false;         // a search's end leaves its blocks in the buffer
    RecordRun m_searchRun;
    DiskRoom m_room;  // on the file system of the held regular file
    int m_pollsPerCheck = kPollsPerCheck;
    int m_pollsSinceCheck = 0;

    // The buffer: whole blocks only, the first written when m_bufferedSince
    // says (set by the first poll that finds blocks in it). The byte count
    // is what a signal handler writes, so it is atomic, and it grows only
    // once a block is whole.
    std::unique_ptr<char[]> m_buffer;  // null: writes go straight to the file
    std::atomic<std::size_t> m_bufferedBytes{0};
    std::int64_t m_bufferedBlocks = 0;
    std::chrono::steady_clock::time_point m_bufferedSince;
    bool m_bufferTimed = false;
    std::chrono::nanoseconds m_bufferTime = kBufferTime;
    std::int64_t m_lostInWrites = 0;  // by writes of the buffer not yet reported
    // Who writes the buffer: nobody, this record's thread, or a signal
    // handler (which then ends the program); and the signal a handler left
    // for the thread to end the program by.
    std::atomic<int> m_writer{0};
    std::atomic<int> m_signalAfterWrite{0};
};

}  // namespace vexa
