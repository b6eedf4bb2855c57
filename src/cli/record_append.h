#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa::cli {

// Appends the solution blocks held in bytes from..end of the file open as
// `blocksFd` (whole blocks, as a solution record holds them) to the
// solution record at `recordPath`, the way the engine appends one block: the record is opened
// for appending (created if missing), written and closed, and is not opened
// at all when there is nothing to append. Returns how many blocks could not
// be appended. When the writing stops part way (a full disk), the block
// written in part is cut off again, so the record holds whole blocks only.
std::int64_t AppendRecordBlocks(int blocksFd, std::int64_t from, std::int64_t end,
                                const std::string& recordPath);

// The same for whole blocks held in memory, written with one call.
std::int64_t AppendRecordBlocks(std::string_view blocks, const std::string& recordPath);

}  // namespace vexa::cli
