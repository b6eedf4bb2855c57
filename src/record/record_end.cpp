#include "record/record_end.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vexa {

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

}  // namespace vexa
