#pragma once

#include <cstdint>
#include <string>

#include "engine/board.h"

namespace vexa {

inline constexpr const char* kDefaultRecordPath = "kaito.txt";

// The solution record: a plain text file collecting every solution found
// during one run, one block per solution in the order found. A block is the
// nine grid rows, each "%2d,%2d,%2d,%2d,%2d,%2d,%2d,%2d,%2d\n", then "\n".
class SolutionRecord {
   public:
    explicit SolutionRecord(std::string path = kDefaultRecordPath) : m_path(std::move(path)) {}

    // Creates the file or cuts it to length 0. False if it cannot be opened.
    bool Empty();
    // Appends the block of the grid's current values. The file is opened and
    // closed for every block, so each solution is on disk as soon as it is
    // found. False if the file cannot be opened or the block cannot be
    // written completely (a full disk, a device error); a block written in
    // part is cut off again, so the file holds whole blocks only.
    bool Append(const Board& board);

    const std::string& path() const { return m_path; }
    // The file's length in bytes as this record last left it, kept without
    // asking the file system; -1 until the record was emptied or appended to.
    std::int64_t size() const { return m_size; }

   private:
    std::string m_path;
    std::int64_t m_size = -1;
};

}  // namespace vexa
