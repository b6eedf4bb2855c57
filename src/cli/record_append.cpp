#include "cli/record_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "record/file_opening.h"
#include "record/record_blocks.h"

namespace vexa::cli {
namespace {

using Chunk = std::array<char, 1 << 16>;

// Opens the record for appending as the engine does.
int OpenRecord(const std::string& recordPath) {
    return OpenWithoutWaiting(recordPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                              FileKinds::RegularDevicesAndPipes);
}

}  // namespace

AppendedBlocks AppendRecordBlocks(int blocksFd, std::int64_t from, std::int64_t end,
                                  const std::string& recordPath) {
    if (end <= from) return {};
    Chunk chunk;
    const int fd = OpenRecord(recordPath);
    if (fd < 0) return {CountBlocks(blocksFd, from, end, chunk)};
    // Each write ends at the end of a block, as the engine's do.
    BlocksInFile text(blocksFd, from, end, chunk);
    const BlockAppend appended = AppendWholeBlocks(fd, text);
    if (appended.tookAll && text.reachedEnd()) {
        const std::int64_t lost = ::close(fd) == 0 ? 0 : CountBlocks(blocksFd, from, end, chunk);
        return {lost, appended.kept, appended.endsInPartOfBlock};
    }
    // Stopped part way: the whole blocks written stay, the rest are counted.
    ::close(fd);
    return {CountBlocks(blocksFd, from + appended.wholeBytes, end, chunk), appended.kept,
            appended.endsInPartOfBlock};
}

AppendedBlocks AppendRecordBlocks(std::string_view blocks, const std::string& recordPath) {
    if (blocks.empty()) return {};
    const int fd = OpenRecord(recordPath);
    if (fd < 0) return {CountBlocks(blocks)};
    BlocksInMemory text(blocks);
    const BlockAppend appended = AppendWholeBlocks(fd, text);
    if (appended.tookAll) {
        return {::close(fd) == 0 ? 0 : CountBlocks(blocks), appended.kept, appended.endsInPartOfBlock};
    }
    // Stopped part way, as above.
    ::close(fd);
    return {CountBlocks(blocks.substr(static_cast<std::size_t>(appended.wholeBytes))), appended.kept,
            appended.endsInPartOfBlock};
}

RecordEnd FindRecordEnd(const std::string& recordPath) {
    struct stat status {};
    if (::stat(recordPath.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return {};
    return {true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size)};
}

bool CutRecordBackTo(const std::string& recordPath, const RecordEnd& end) {
    const RecordEnd now = FindRecordEnd(recordPath);
    if (!end.regularFile) {
        // A folder, a pipe or a device has nothing to cut: it holds what it
        // held only when nothing went in. A file made there since would
        // hold appended blocks.
        return !now.regularFile;
    }
    if (!now.regularFile || now.device != end.device || now.inode != end.inode) return false;
    if (now.size == end.size) return true;
    return now.size > end.size && ::truncate(recordPath.c_str(), static_cast<off_t>(end.size)) == 0;
}

}  // namespace vexa::cli
