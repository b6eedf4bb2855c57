/*
 * Fetches one solution by position: the opened file is matched against the run's device, inode and
 * length, then one block is read and parsed strictly.
 */
#include "record/solution_readback.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "record/file_opening.h"

namespace vexa {

bool ParseSolutionBlock(const char* block, CellValues& values) {
    CellValues read{};
    const char* at = block;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (at[0] != ' ' || at[1] < '1' || at[1] > '9') return false;
            read[static_cast<std::size_t>(r * 9 + c)] = at[1] - '0';
            if (at[2] != (c < 8 ? ',' : '\n')) return false;
            at += 3;
        }
    }
    // Nine lines of 27 bytes came before, so this is byte 243, the block's last.
    if (*at != '\n') return false;
    // Copied only now, so a mismatch part way leaves the caller's grid untouched.
    values = read;
    return true;
}

bool ReadRecordedSolution(const std::string& path, const RecordedSolutions& where, std::int64_t index,
                          CellValues& values) {
    if (where.run.offset < 0 || index < 0 || index >= where.run.blocks) return false;
    const int fd = OpenWithoutWaiting(path.c_str(), O_RDONLY, FileKinds::RegularOnly);
    if (fd < 0) return false;
    struct stat status {};
    std::array<char, kSolutionBlockBytes> block;
    const std::int64_t runEnd = where.run.offset + where.run.blocks * kSolutionBlockBytes;
    // Checked on the descriptor, so the file compared is the one read, even if the path is
    // replaced meanwhile.
    bool read = ::fstat(fd, &status) == 0 && status.st_dev == where.device && status.st_ino == where.inode &&
                status.st_size >= runEnd;
    if (read) {
        const off_t at = static_cast<off_t>(where.run.offset + index * kSolutionBlockBytes);
        // A short read fails before parsing, since the rest of `block` would be uninitialised.
        read = ::pread(fd, block.data(), block.size(), at) == static_cast<ssize_t>(block.size()) &&
               ParseSolutionBlock(block.data(), values);
    }
    ::close(fd);
    return read;
}

}  // namespace vexa
