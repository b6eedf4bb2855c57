#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cli/batch_disk_room.h"
#include "cli/record_append.h"
#include "cli/scratch_file.h"
#include "record/solution_record.h"

namespace vexa::cli {

// A batch's solution blocks, kept until the batch's turn to be appended to
// the run's record: in a fixed buffer, and beyond it in a scratch file. A
// worker's engine gives its blocks here in place of a file, so a search
// opens, checks and closes no file of its own.
class BatchRecord final : public RecordSink {
   public:
    // Holds a batch's blocks when they are few (some 270 blocks of the
    // usual 244 bytes); more go on to the scratch file, a buffer at a time.
    static constexpr std::size_t kBufferBytes = 1 << 16;

    explicit BatchRecord(ScratchFile spill) : m_spill(std::move(spill)), m_buffer(new char[kBufferBytes]) {}

    // From now on each block taken counts against `room` (null: none).
    void SetDiskRoom(BatchDiskRoom* room) { m_room = room; }

    // False when the block can be kept neither in the buffer nor, the
    // buffer being full, by moving the buffer to the scratch file.
    bool Take(std::string_view block) override;
    // Whether the disk room leaves room for the block.
    bool MayTake(std::int64_t length) override { return m_room == nullptr || m_room->RoomFor(length); }
    // The bytes taken since the last AppendTo.
    std::int64_t bytes() const { return m_spilled + static_cast<std::int64_t>(m_used); }

    // Appends every block taken since the last call to the record (at
    // `recordPath`), in the order taken, as AppendRecordBlocks does, and
    // starts over empty.
    AppendedBlocks AppendTo(HeldRecord& record);
    AppendedBlocks AppendTo(const std::string& recordPath) {
        HeldRecord record(recordPath);
        return AppendTo(record);
    }

   private:
    bool Spill();

    ScratchFile m_spill;
    std::int64_t m_spilled = 0;  // bytes in the scratch file, all taken before those in the buffer
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
    BatchDiskRoom* m_room = nullptr;
};

}  // namespace vexa::cli
