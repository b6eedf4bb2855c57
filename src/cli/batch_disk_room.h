#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "record/disk_room.h"

namespace vexa::cli {

// The room left on the disk of the run's record while batches are analysed
// on several threads. A batch's solutions reach the record only when the
// batch's turn comes; until then its batch record holds them, beyond a
// buffer in a scratch file. So every block a batch takes counts against the
// record's free space at once, as one job's engine counts the block it
// writes, and a batch stops its search where the blocks held by all batches
// would leave too little room. That answer may come early or late for the
// batch (the batches before it may not be finished); Fits gives the exact one
// when the batch is to be appended. Only a regular file is checked, as the
// engine checks only one. The workers and the appending thread share it.
class BatchDiskRoom {
   public:
    BatchDiskRoom(std::string recordPath, bool recordIsRegular, DiskSpaceMeasure& measure)
        : m_path(std::move(recordPath)), m_checked(recordIsRegular), m_measure(measure), m_room(measure) {}

    // A batch is about to take a block of `length` bytes: whether it leaves
    // the reserve free, counting every block the batches hold.
    bool RoomFor(std::int64_t length);
    // A batch took `length` bytes.
    void Took(std::int64_t length);
    // Whether the `bytes` of the next batch in order can be appended to the
    // record now and leave the reserve free, measured afresh: exactly where
    // one job, writing the same blocks to the record, would have stopped.
    bool Fits(std::int64_t bytes);
    // The `bytes` a batch held are in the record now.
    void Appended(std::int64_t bytes);

   private:
    std::mutex m_mutex;
    const std::string m_path;
    const bool m_checked;
    DiskSpaceMeasure& m_measure;
    DiskRoom m_room;          // guarded by m_mutex
    std::int64_t m_held = 0;  // guarded by m_mutex: bytes the batches hold, not yet in the record
};

}  // namespace vexa::cli
