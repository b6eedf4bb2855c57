#pragma once

#include <cstdint>
#include <string>

namespace vexa {

// Where the record at a path ends, to cut it back there after appends that
// went wrong part way.
struct RecordEnd {
    bool regularFile = false;  // else nothing can be cut (a folder, a device, no file)
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
};
RecordEnd FindRecordEnd(const std::string& recordPath);

// Brings the record back to `end`: true when it holds exactly what it held
// then (nothing was appended since, or the same file could be cut back);
// false when a different file now stands at the path or cutting failed.
// A record that was no regular file has nothing to cut: true when none
// stands there now either, which is right only when nothing went in.
bool CutRecordBackTo(const std::string& recordPath, const RecordEnd& end);

}  // namespace vexa
